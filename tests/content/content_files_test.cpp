// Every scene and template of the built content parses and binds: components, fields, references and
// asset addresses are all known.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/assets/Catalogue.h"

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneFile.h"
#include "game/GameApp.h"

namespace {

TEST(ContentFiles, EverySceneAndTemplateLoads) {
  std::string dir = DAZZLE_CONTENT_BUILD_DIR;
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "catalogue.xml")) << dir;
  game::GameApp::RegisterAllComponents();
  engine::Assets::Init(dir);
  int checked = 0;
  for (auto type : {engine::AssetType::Scene, engine::AssetType::Template})
    for (const engine::AssetEntry* e : engine::Assets::GetCatalogue().OfType(type)) {
      SCOPED_TRACE(e->File);
      try {
        engine::SceneDocument::Load(e->File)->Validate();
      } catch (const std::exception& ex) {
        ADD_FAILURE() << ex.what();
      }
      ++checked;
    }
  engine::Assets::Shutdown();
  RecordProperty("files", checked);
}

}  // namespace

namespace {

// Every sprite a scene or template names ("Sheet/Sprite name") is in that sheet's descriptor, so the
// baker's packing and the authored scenes cannot drift apart unnoticed.
TEST(ContentFiles, EverySpriteNamedByAFileExists) {
  std::string dir = DAZZLE_CONTENT_BUILD_DIR;
  engine::Catalogue catalogue;
  catalogue.Load(dir);
  std::regex spriteAttr("sprite=\"([^\"]+)/([^\"/]+)\"");
  for (auto type : {engine::AssetType::Scene, engine::AssetType::Template})
    for (const engine::AssetEntry* e : catalogue.OfType(type)) {
      std::ifstream in(e->File);
      std::stringstream ss;
      ss << in.rdbuf();
      std::string text = ss.str();
      for (auto it = std::sregex_iterator(text.begin(), text.end(), spriteAttr); it != std::sregex_iterator(); ++it) {
        std::string sheet = (*it)[1], name = (*it)[2];
        const engine::AssetEntry* s = catalogue.Find(sheet);
        if (!s || s->Type != engine::AssetType::Sprites) {
          ADD_FAILURE() << e->File << ": no sprite sheet '" << sheet << "'";
          continue;
        }
        std::ifstream d(s->SpritesFile);
        std::stringstream ds;
        ds << d.rdbuf();
        EXPECT_NE(ds.str().find("name=\"" + name + "\""), std::string::npos) << e->File << ": '" << name << "' is not in " << sheet;
      }
    }
}

}  // namespace
