// The start-up refuses broken content before any manager runs: a copy of the baked content with one
// broken file stops GameApp::Start naming the file and line, and the game itself exits with status 1
// saying so. The real content passes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../game/GameFixture.h"
#include "engine/platform/DataFolder.h"
#include "game/GameApp.h"
#include "game/assets/SpriteManager.h"
#include "game/data/LockManager.h"
#include "game/data/TransparencyManager.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class StartUpContentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::DataFolder::SetOverride(dir / "data");
  }
  void TearDown() override {
    game::GameApp::Stop();
    game::LockManager::Clear();
    game::TransparencyManager::Clear();
    engine::DataFolder::SetOverride("");
    GameFixture::TearDown();
  }
  // The baked content, its files hard-linked rather than copied (it is tens of megabytes). A file the test
  // breaks is replaced, never written through, so the build's own content is left as it is.
  fs::path CopyContent() {
    fs::path copy = dir / "baked-content";
    fs::copy(DAZZLE_CONTENT_BUILD_DIR, copy, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    return copy;
  }
  // Replaces the first _from in the copy's _file by _to; the line it sat on, for the expected message.
  static int Break(const fs::path& _copy, const std::string& _file, const std::string& _from, const std::string& _to) {
    fs::path path = _copy / _file;
    std::string text = ReadFile(path);
    size_t at = text.find(_from);
    EXPECT_NE(at, std::string::npos) << _from << " is not in " << _file;
    if (at == std::string::npos) return 0;
    int line = 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
    text.replace(at, _from.size(), _to);
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << text;
    return line;
  }
};

TEST_F(StartUpContentTest, BrokenSceneOrTemplateStopsTheStartUpWithFileAndLine) {
  struct Case {
    const char* What;
    const char* File;
    const char* From;
    const char* To;
    const char* Message;  // after "file:line: "; empty for a file that does not parse (line at the end)
  };
  const Case cases[] = {
      {"a Pause template that does not parse", "templates/Pause.xml", "</Template>", "", ""},
      {"a Pause template with an unknown component", "templates/Pause.xml", "<CanvasGroup/>", "<CanvasGrup/>",
       "unknown component 'CanvasGrup'"},
      {"a template naming a missing sheet", "templates/Confirmation.xml", "sprite=\"UI1/Panel Small\"",
       "sprite=\"UI7/Panel Small\"", "no sprite sheet 'UI7' in the catalogue"},
      {"a scene naming a missing sprite", "scenes/Cover.xml", "sprite=\"UI0/Button Play\"", "sprite=\"UI0/Button Plays\"",
       "no sprite 'Button Plays' in sheet 'UI0'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    fs::path copy = CopyContent();
    int line = Break(copy, c.File, c.From, c.To);
    std::string error;
    EXPECT_FALSE(game::GameApp::Start(copy.string(), error));
    std::string at = (copy / c.File).string() + ":";
    EXPECT_EQ(error.find(at), 0u) << error;
    if (*c.Message) {
      EXPECT_NE(error.find(at + std::to_string(line) + ": " + c.Message), std::string::npos) << error;
    }
    EXPECT_EQ(game::SpriteManager::Instance(), nullptr) << "no manager of the main scene ran";
    game::GameApp::Stop();
    fs::remove_all(copy);
  }
}

TEST_F(StartUpContentTest, TheBakedContentPasses) {
  engine::LogCapture log;
  std::string error;
  EXPECT_TRUE(game::GameApp::Start(DAZZLE_CONTENT_BUILD_DIR, error)) << error;
  EXPECT_TRUE(log.Contains("scenes and templates in"));
  EXPECT_NE(game::SpriteManager::Instance(), nullptr);
}

// The game's own exit: the message names the file and line, and the status is 1.
TEST_F(StartUpContentTest, TheGameExitsWithStatusOneNamingTheFile) {
  fs::path copy = CopyContent();
  int line = Break(copy, "templates/Pause.xml", "sprite=\"UI0/Button Close\"", "sprite=\"UI0/Button Shut\"");
  fs::path out = dir / "out.txt";
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + DAZZLE_BINARY + "' --headless --frames 5 --content '" +
                    copy.string() + "' --data-dir '" + (dir / "data").string() + "' > '" + out.string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::string text = ReadFile(out);
  EXPECT_NE(text.find("start-up stopped: " + (copy / "templates/Pause.xml").string() + ":" + std::to_string(line) +
                      ": no sprite 'Button Shut' in sheet 'UI0'"),
            std::string::npos)
      << text;
}

}  // namespace
