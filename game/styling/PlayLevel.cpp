/*
 * Prepares on creation what the styling scenes rely on: a current session, a data folder and the
 * loaded atlases. The first two are set directly in Awake, while the loading is only registered
 * there as work for a scene's awake point.
 */
#include "game/styling/PlayLevel.h"

#include <memory>
#include <vector>

#include "engine/async/WhenAll.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameScene.h"
#include "game/data/DataSettings.h"

namespace game {

void PlayLevel::Visit(engine::FieldVisitor& _v) {
  _v.Field("type", type);
  _v.Field("level", level);
  _v.Field("hint", hint);
}

void PlayLevel::Awake() {
  auto session = std::make_shared<Session>();
  session->Type = type;
  session->Level = level;
  session->Scene = GameSceneType::Makeup;
  session->Hint = hint;
  GameManager::Session = session;
  // A folder that is already set is left alone. Failing to find one is logged and the level still
  // plays.
  if (DataSettings::DataFolder().empty()) {
    engine::DataFolder::Result data = engine::DataFolder::Resolve();
    if (data)
      DataSettings::SetDataFolder(data.Folder);
    else
      engine::Log::Error("Play Level: no data folder (" + data.Error + "); nothing is saved");
  }
  // What the mode select loads for every later scene in the game.
  GameScene::RegisterAwakeWork([]() -> engine::Task<> {
    // The lambda captures nothing, so it does not depend on this component still existing when it
    // runs. Both loads are started before the wait, which covers them together.
    std::vector<engine::Task<>> loads;
    loads.push_back(SpriteManager::LoadAtlas("Defaults", "Runtime", {LoadRequest{"Defaults0", "Defaults0A"}}));
    loads.push_back(SpriteManager::LoadAtlas("Runtime", "Runtime",
                                             {LoadRequest{"Runtime0", "Runtime0A"}, LoadRequest{"Runtime1", "Runtime1A"}}));
    return engine::WhenAll(std::move(loads));
  });
}

}  // namespace game
