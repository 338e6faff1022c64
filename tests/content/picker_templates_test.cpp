// The start-up check of the pickers' templates: a copy of the baked content whose item thumbnail or
// category button template lacks a part the picker builds with stops GameApp::Start, naming the picker's
// scene file and line and the template's own file. The shipped templates pass (TheBakedContentPasses in
// start_up_content_test.cpp starts the game on them).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../game/GameFixture.h"
#include "engine/platform/DataFolder.h"
#include "game/GameApp.h"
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

// The line of the first _what in _file.
int LineOf(const fs::path& _file, const std::string& _what) {
  std::string text = ReadFile(_file);
  size_t at = text.find(_what);
  if (at == std::string::npos) return 0;
  return 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
}

class PickerTemplatesTest : public GameFixture {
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
  // The baked content, hard-linked; a file the test rewrites is replaced, never written through.
  fs::path CopyContent() {
    fs::path copy = dir / "baked-content";
    fs::copy(DAZZLE_CONTENT_BUILD_DIR, copy, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    return copy;
  }
  static void Replace(const fs::path& _path, const std::string& _text) {
    fs::remove(_path);
    std::ofstream(_path, std::ios::binary) << _text;
  }
};

TEST_F(PickerTemplatesTest, ATemplateMissingAPartStopsTheStartUpNamingThePickerAndTheTemplate) {
  struct Case {
    const char* What;
    const char* File;      // under templates/
    const char* Xml;
    const char* Picker;    // the element whose line the fault names
    const char* Message;
  };
  const Case cases[] = {
      {"a thumbnail without its lock badge", "Item Thumbnail.xml",
       R"(<Template><Object name="Item Thumbnail"><RectTransform sizeDelta="120 120"/><Image/>
            <Toggle targetGraphic="Item Thumbnail/Picture"/>
            <Object name="Picture"><Image/></Object></Object></Template>)",
       "<ItemBuilder", "the item thumbnail has no lock badge (its second child)"},
      {"a thumbnail whose badge has no price label", "Item Thumbnail.xml",
       R"(<Template><Object name="Item Thumbnail"><RectTransform sizeDelta="120 120"/><Image/>
            <Toggle targetGraphic="Item Thumbnail/Picture"/>
            <Object name="Picture"><Image/></Object>
            <Object name="Lock"><Image/><Object name="Coin"><Image/></Object></Object></Object></Template>)",
       "<ItemBuilder", "without a Text label as the badge's first child"},
      {"a thumbnail with no picture", "Item Thumbnail.xml",
       R"(<Template><Object name="Item Thumbnail"><RectTransform sizeDelta="120 120"/><Toggle/>
            <Object name="Picture"><Image/></Object>
            <Object name="Lock"><Object name="Price"><Text/></Object></Object></Object></Template>)",
       "<ItemBuilder", "has no Image as its Toggle's target graphic"},
      {"a category button with no on picture", "Category Button.xml",
       R"(<Template><Object name="Category Button"><RectTransform sizeDelta="160 160"/><Image/><Toggle/>
            </Object></Template>)",
       "<CategoryBuilder", "the category button has no Image as its Toggle's check graphic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    fs::path copy = CopyContent();
    fs::path file = copy / "templates" / c.File;
    Replace(file, c.Xml);
    fs::path scene = copy / "scenes" / "Styling Test.xml";
    int line = LineOf(scene, c.Picker);
    ASSERT_GT(line, 0);
    std::string error;
    EXPECT_FALSE(game::GameApp::Start(copy.string(), error));
    std::string expected = scene.string() + ":" + std::to_string(line) + ": the " + std::string(c.Picker + 1) +
                           "'s toggleTemplate \"" + fs::path(c.File).stem().string() + "\" is unusable: " +
                           file.string() + ": " + c.Message;
    EXPECT_NE(error.find(expected.substr(0, expected.find(c.Message))), std::string::npos) << error;
    EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    game::GameApp::Stop();
    fs::remove_all(copy);
  }
}

}  // namespace
