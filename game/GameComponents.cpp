#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/assets/Pool.h"
#include "game/assets/PrefabManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameScene.h"

namespace game {

void RegisterGameComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GameScene>("GameScene");
  ComponentRegistry::Register<Pool>("Pool");
  ComponentRegistry::Register<PrefabManager>("PrefabManager");
  ComponentRegistry::Register<AudioManager>("AudioManager");
}

}  // namespace game
