// The environment every test runs in.
//
// Sections: headless drivers; temporary folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- headless drivers ----
// Every test runs headless: SDL's offscreen video and dummy audio drivers, unless the caller chose others.
struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} headlessDrivers;

// ---- temporary folders ----
// Tests leave nothing behind in the temporary folder. The test program points TMPDIR at a private folder
// of its own for the run, so that everything that appears there was made by this process (or a program
// it started), however many test programs run side by side. After each test suite, a "dazzle-*" entry
// that a test created and did not remove is recorded with the test's name; the run then fails naming
// every such entry, and the private folder goes with everything in it.
namespace fs = std::filesystem;

std::set<std::string> DazzleEntries(const fs::path& _folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind("dazzle-", 0) == 0) names.insert(name);
  }
  return names;
}

class TempFolderCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "dazzle-tests-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      ADD_FAILURE() << "cannot make a private temporary folder under " << base;
      return;
    }
    folder = pattern;
    previousTmpdir = std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
    setenv("TMPDIR", folder.c_str(), 1);
  }

  void TearDown() override {
    if (folder.empty()) return;
    Sweep("the test program");
    if (previousTmpdir) setenv("TMPDIR", previousTmpdir->c_str(), 1);
    else unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(folder, ec);
    for (const std::string& leak : leaks)
      ADD_FAILURE() << "temporary folder entry " << leak << " was left behind";
  }

  // Test events, forwarded by the listener below.
  void OnTestSuiteStart() { suiteStart = Entries(); }
  void OnTestStart() { testStart = Entries(); }
  void OnTestEnd(const ::testing::TestInfo& _test) {
    for (const std::string& name : Entries())
      if (!testStart.count(name)) madeBy.emplace(name, std::string(_test.test_suite_name()) + "." + _test.name());
  }
  void OnTestSuiteEnd(const ::testing::TestSuite& _suite) {
    // Checked per suite, so that a folder a suite shares between its tests counts only if it outlives them.
    std::set<std::string> now = Entries();
    for (const std::string& name : now) {
      if (suiteStart.count(name)) continue;
      auto by = madeBy.find(name);
      Record(name, by != madeBy.end() ? by->second : "suite " + std::string(_suite.name()));
    }
    madeBy.clear();
  }

 private:
  std::set<std::string> Entries() const { return folder.empty() ? std::set<std::string>{} : DazzleEntries(folder); }
  void Record(const std::string& _name, const std::string& _by) {
    leaks.push_back("'" + _name + "' (made by " + _by + ")");
    std::error_code ec;
    fs::remove_all(fs::path(folder) / _name, ec);  // so that later tests are not blamed for it
  }
  void Sweep(const std::string& _by) {
    for (const std::string& name : Entries()) Record(name, _by);
  }

  std::string folder;
  std::optional<std::string> previousTmpdir;
  std::set<std::string> suiteStart, testStart;
  std::map<std::string, std::string> madeBy;
  std::vector<std::string> leaks;
};

// Forwards test events to the check. GoogleTest owns both objects; the listener only borrows the check.
struct TempFolderEvents : ::testing::EmptyTestEventListener {
  explicit TempFolderEvents(TempFolderCheck* _check) : check(_check) {}
  void OnTestSuiteStart(const ::testing::TestSuite&) override { check->OnTestSuiteStart(); }
  void OnTestStart(const ::testing::TestInfo&) override { check->OnTestStart(); }
  void OnTestEnd(const ::testing::TestInfo& _test) override { check->OnTestEnd(_test); }
  void OnTestSuiteEnd(const ::testing::TestSuite& _suite) override { check->OnTestSuiteEnd(_suite); }
  TempFolderCheck* check;
};

struct TempFolderCheckInstall {
  TempFolderCheckInstall() {
    auto* check = new TempFolderCheck;
    ::testing::AddGlobalTestEnvironment(check);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TempFolderEvents(check));
  }
} tempFolderCheckInstall;

}  // namespace
