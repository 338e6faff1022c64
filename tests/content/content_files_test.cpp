// Every scene and template of the built content parses and binds: components, fields, references and
// asset addresses are all known.
#include <gtest/gtest.h>

#include <filesystem>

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
