// The save file's timestamps read back in every locale: those installed on the machine and a set made
// here with localedef from the C library's locale sources (Debian package "locales") into a folder the
// test program owns and removes at its end. DAZZLE_EVERY_LOCALE=1 makes every locale of the sources
// (about 340; a minute or two of localedef on a few cores) instead of the set below.
//
// Index: generated locales · switching LC_TIME · the round trip · mended faults
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/data/TimestampText.h"
#include "tests/game/data/DataFixture.h"

extern char** environ;

using namespace game;
using game::testing::DataFixture;

namespace {

namespace fs = std::filesystem;

const fs::path LOCALE_SOURCES = "/usr/share/i18n/locales";

// The locales whose own text did not read back (a zone word, empty AM/PM markers, two-digit years in
// their own digits, centuries in them, no seconds), and some whose text does, of each shape (month
// first with AM/PM, day first with slashes, dots, Buddhist years, Japanese).
const std::vector<std::string> CHOSEN = {"fa_IR", "az_IR", "or_IN", "hy_AM", "ms_MY", "nb_NO", "ar_SA", "my_MM",
                                         "sm_WS", "ff_SN", "en_US", "en_GB", "de_DE", "th_TH", "ja_JP"};

// ---- generated locales ----

bool OnPath(const std::string& _program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t from = 0; from <= dirs.size();) {
    size_t to = std::min(dirs.find(':', from), dirs.size());
    fs::path candidate = fs::path(dirs.substr(from, to - from)) / _program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

// "ca_ES@valencia" is made as "ca_ES.UTF-8@valencia", the name the C library looks for.
std::string LocaleName(const std::string& _source) {
  size_t at = _source.find('@');
  if (at == std::string::npos) return _source + ".UTF-8";
  return _source.substr(0, at) + ".UTF-8" + _source.substr(at);
}

// Made on first use, each locale once per test program; the folder goes when the program ends.
class GeneratedLocales : public ::testing::Environment {
 public:
  // Registered with gtest at start-up, so the folder is removed after the last test.
  static GeneratedLocales& Get() {
    static GeneratedLocales* instance = [] {
      auto* made = new GeneratedLocales;
      ::testing::AddGlobalTestEnvironment(made);  // gtest owns it from here
      return made;
    }();
    return *instance;
  }
  static bool CanGenerate() { return fs::is_directory(LOCALE_SOURCES) && OnPath("localedef"); }

  const fs::path& Folder() const { return folder; }

  // Makes those of _sources not made yet, several at a time; returns the ones localedef could not make.
  std::vector<std::string> Make(const std::vector<std::string>& _sources) {
    std::vector<std::string> missing, failed;
    for (auto& s : _sources)
      if (std::find(made.begin(), made.end(), s) == made.end()) missing.push_back(s);
    if (missing.empty()) return failed;
    fs::create_directories(folder);
    size_t parallel = std::max(1u, std::thread::hardware_concurrency());
    for (size_t from = 0; from < missing.size(); from += parallel) {
      std::vector<std::pair<pid_t, std::string>> running;
      for (size_t i = from; i < std::min(missing.size(), from + parallel); ++i) {
        pid_t pid = Spawn(missing[i]);
        if (pid > 0) running.push_back({pid, missing[i]});
        else failed.push_back(missing[i]);
      }
      for (auto& [pid, source] : running) {
        int status = 0;
        waitpid(pid, &status, 0);
        // localedef exits 1 for mere warnings; what counts is the category we use.
        if (WIFEXITED(status) && fs::exists(folder / LocaleName(source) / "LC_TIME")) made.push_back(source);
        else failed.push_back(source);
      }
    }
    return failed;
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

 private:
  pid_t Spawn(const std::string& _source) {
    std::string out = (folder / LocaleName(_source)).string();
    std::vector<std::string> args = {"localedef", "-i", _source, "-f", "UTF-8", out};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int error = posix_spawnp(&pid, "localedef", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
  }

  fs::path folder = fs::temp_directory_path() / ("dazzle-locales-" + std::to_string(getpid()));
  std::vector<std::string> made;
};

[[maybe_unused]] const bool REGISTERED = (GeneratedLocales::Get(), true);

std::vector<std::string> SourcesToMake() {
  const char* every = std::getenv("DAZZLE_EVERY_LOCALE");
  if (!every || std::string(every) != "1") return CHOSEN;
  std::vector<std::string> all;
  for (auto& entry : fs::directory_iterator(LOCALE_SOURCES)) {
    std::string name = entry.path().filename().string();
    bool partOnly = name.rfind("translit_", 0) == 0 || name.rfind("iso14651", 0) == 0 || name.rfind("i18n", 0) == 0 ||
                    name.rfind("cns11643", 0) == 0 || name == "C" || name == "POSIX";
    if (!partOnly && entry.is_regular_file()) all.push_back(name);
  }
  std::sort(all.begin(), all.end());
  return all;
}

std::vector<std::string> InstalledLocales() {
  std::vector<std::string> names;
  FILE* p = popen("locale -a 2>/dev/null", "r");
  if (!p) return names;
  std::array<char, 256> line{};
  while (std::fgets(line.data(), int(line.size()), p)) {
    std::string name = line.data();
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    if (!name.empty()) names.push_back(name);
  }
  pclose(p);
  return names;
}

// ---- switching LC_TIME ----

// Puts LC_TIME (and LOCPATH, which says where the C library looks) back as they were, since the
// other tests run in the same process.
class ScopedTimeLocale {
 public:
  // An empty _folder: the machine's installed locales; otherwise the generated ones in it.
  ScopedTimeLocale(const std::string& _name, const fs::path& _folder) {
    const char* old = std::setlocale(LC_TIME, nullptr);
    previous = old ? old : "C";
    const char* path = std::getenv("LOCPATH");
    hadPath = path != nullptr;
    if (path) previousPath = path;
    if (_folder.empty()) unsetenv("LOCPATH");
    else setenv("LOCPATH", _folder.c_str(), 1);
    loaded = std::setlocale(LC_TIME, _name.c_str()) != nullptr;
  }
  ~ScopedTimeLocale() {
    if (hadPath) setenv("LOCPATH", previousPath.c_str(), 1);
    else unsetenv("LOCPATH");
    std::setlocale(LC_TIME, previous.c_str());
  }
  ScopedTimeLocale(const ScopedTimeLocale&) = delete;
  ScopedTimeLocale& operator=(const ScopedTimeLocale&) = delete;

  bool Loaded() const { return loaded; }

 private:
  std::string previous, previousPath;
  bool hadPath = false, loaded = false;
};

// The wall clock to the second (the fixture's fake clock stands still; "now" here is the real one).
DateTime WallClockNow() {
  std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             std::min(local.tm_sec, 59))
      .value_or(DateTime());
}

const DateTime AFTERNOON = *DateTime::FromParts(2023, 11, 25, 15, 4, 5);
const DateTime MORNING = *DateTime::FromParts(2014, 3, 7, 9, 8, 7);  // day and month could swap unseen
const DateTime BIRTHDAY = *DateTime::FromParts(2016, 2, 29);        // 8 on the fixture's 15 June 2024

// Dates compared as text, so a failure shows which date came back.
std::string Shown(std::optional<DateTime> _t) {
  if (!_t) return "(none)";
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", _t->Year(), _t->Month(), _t->Day(), _t->Hour(),
                _t->Minute(), _t->Second());
  return text;
}

std::string XmlAttribute(const std::string& _text) {
  std::string out;
  for (char c : _text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

class TimestampLocaleTest : public DataFixture {
 protected:
  // A new player on this device: no save file, nothing loaded.
  void FreshInstall() {
    XMLData::Unload();
    fs::remove(folder / XMLData::FILE_NAME);
  }

  // A save file an older build wrote, which held the culture's own form.
  void OlderBuildWrote(const std::string& _birthday, const std::string& _lastWheelSpin) {
    XMLData::Unload();
    Write(folder / XMLData::FILE_NAME, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XMLData Birthday=\"" +
                                           XmlAttribute(_birthday) + "\" LastWheelSpin=\"" +
                                           XmlAttribute(_lastWheelSpin) + "\">\n  <Levels />\n</XMLData>\n");
  }

  // A birthday and a wheel spin entered, saved and read back from the file.
  void ExpectBirthdayAndSpinReadBack() {
    XMLData::SetBirthday(BIRTHDAY);
    XMLData::SetLastWheelSpin(AFTERNOON);
    ASSERT_TRUE(XMLData::Save());
    XMLData::Unload();
    EXPECT_EQ(Shown(XMLData::Birthday()), Shown(BIRTHDAY));
    EXPECT_EQ(XMLData::Age(), 8);
    EXPECT_EQ(Shown(XMLData::LastWheelSpin()), Shown(AFTERNOON));
  }

  // ---- the round trip ----
  // Everything the save file does with timestamps, under the current LC_TIME locale.
  void ExpectRoundTrip(const std::string& _locale) {
    SCOPED_TRACE("LC_TIME " + _locale);
    DateCulture culture = DateCulture::Current();
    struct Stamp {
      const char* What;
      DateTime When;
    } stamps[] = {{"never", DateTime::MinValue()},
                  {"an afternoon", AFTERNOON},
                  {"a morning", MORNING},
                  {"a birthday", BIRTHDAY},
                  {"now", WallClockNow()}};
    for (const Stamp& s : stamps) {
      std::string text = TimestampText::Format(s.When);
      EXPECT_EQ(Shown(TimestampText::Parse(text)), Shown(s.When)) << s.What << " written as \"" << text << "\"";
      if (!culture.WritesCultureForm()) {
        EXPECT_EQ(text, TimestampText::FormatInvariant(s.When)) << s.What;
      } else {
        // An older build wrote the same text, so its files read as before.
        EXPECT_EQ(text, TimestampText::FormatCulture(s.When, culture)) << s.What;
      }
    }
    // The independent form reads in every culture (a file from a device in another language); only a
    // day below 13 is open to a day-first culture, which reads its own form first.
    std::string independent = TimestampText::FormatInvariant(AFTERNOON);
    EXPECT_EQ(Shown(TimestampText::Parse(independent)), Shown(AFTERNOON)) << independent;

    FreshInstall();
    EXPECT_EQ(Shown(XMLData::Birthday()), Shown(DateTime::MinValue()));
    EXPECT_EQ(XMLData::Age(), -1);
    EXPECT_TRUE(XMLData::IsMinor());
    EXPECT_EQ(Shown(XMLData::LastWheelSpin()), Shown(DateTime::MinValue()));
    ExpectBirthdayAndSpinReadBack();
    EXPECT_EQ(Shown(XMLData::LastReward()), Shown(DateTime::MinValue()));
  }
};

}  // namespace

TEST_F(TimestampLocaleTest, TimestampsReadBackInEveryInstalledAndGeneratedLocale) {
  for (const std::string& name : InstalledLocales()) {
    ScopedTimeLocale locale(name, {});
    if (!locale.Loaded()) continue;  // listed but unusable: nothing the game could run in either
    ExpectRoundTrip(name);
  }
  if (!GeneratedLocales::CanGenerate())
    GTEST_SKIP() << "only the installed locales were tried: install the Debian package \"locales\" (locale "
                    "sources in /usr/share/i18n/locales and localedef) to try fa_IR, nb_NO, hy_AM and the others";
  std::vector<std::string> sources = SourcesToMake();
  std::vector<std::string> failed = GeneratedLocales::Get().Make(sources);
  for (const std::string& source : sources) {
    if (std::find(failed.begin(), failed.end(), source) != failed.end()) {
      ADD_FAILURE() << "localedef could not make " << source;
      continue;
    }
    ScopedTimeLocale locale(LocaleName(source), GeneratedLocales::Get().Folder());
    EXPECT_TRUE(locale.Loaded()) << source;
    if (locale.Loaded()) ExpectRoundTrip(source);
  }
}

// ---- mended faults ----

TEST_F(TimestampLocaleTest, FarsiNorwegianAndArmenianKeepNeverBirthdaysAndAfternoons) {
  if (!GeneratedLocales::CanGenerate()) GTEST_SKIP() << "needs the Debian package \"locales\" (localedef and sources)";
  ASSERT_EQ(GeneratedLocales::Get().Make({"fa_IR", "nb_NO", "hy_AM"}), std::vector<std::string>());
  const fs::path& generated = GeneratedLocales::Get().Folder();
  {
    // Year 1 was written with two Persian digits and read back as 2001: a new player was 23, not a minor.
    ScopedTimeLocale locale("fa_IR.UTF-8", generated);
    ASSERT_TRUE(locale.Loaded());
    FreshInstall();
    EXPECT_EQ(XMLData::Age(), -1);
    EXPECT_TRUE(XMLData::IsMinor());
    // An older build's file: its "never" counts as never; a birthday in the two-digit window still reads.
    DateCulture culture = DateCulture::Current();
    DateTime born = *DateTime::FromParts(2015, 3, 7);
    OlderBuildWrote(TimestampText::FormatCulture(DateTime::MinValue(), culture),
                    TimestampText::FormatCulture(AFTERNOON, culture));
    EXPECT_EQ(XMLData::Age(), -1);
    EXPECT_TRUE(XMLData::IsMinor());
    EXPECT_EQ(Shown(XMLData::LastWheelSpin()), Shown(AFTERNOON));
    OlderBuildWrote(TimestampText::FormatCulture(born, culture), TimestampText::FormatCulture(AFTERNOON, culture));
    EXPECT_EQ(Shown(XMLData::Birthday()), Shown(born));
  }
  {
    // "kl. 15.04" with an empty zone did not parse: the birthday read as unset, the spin as never.
    ScopedTimeLocale locale("nb_NO.UTF-8", generated);
    ASSERT_TRUE(locale.Loaded());
    FreshInstall();
    ExpectBirthdayAndSpinReadBack();
  }
  {
    // 12-hour times with empty AM/PM markers: 15:04 came back as 03:04, and "never" as noon of year 1.
    ScopedTimeLocale locale("hy_AM.UTF-8", generated);
    ASSERT_TRUE(locale.Loaded());
    FreshInstall();
    XMLData::SetLastWheelSpin(AFTERNOON);
    ASSERT_TRUE(XMLData::Save());
    XMLData::Unload();
    EXPECT_EQ(Shown(XMLData::LastWheelSpin()), Shown(AFTERNOON));
    std::string never = TimestampText::FormatCulture(DateTime::MinValue(), DateCulture::Current());
    OlderBuildWrote(never, never);
    EXPECT_EQ(Shown(XMLData::Birthday()), Shown(DateTime::MinValue()));
    EXPECT_EQ(XMLData::Age(), -1);
    EXPECT_EQ(Shown(XMLData::LastWheelSpin()), Shown(DateTime::MinValue()));
  }
}
