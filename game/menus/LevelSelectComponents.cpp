/*
 * Enters both level select classes in the component registry; the strings are the scene files'
 * keys, whatever the classes are called.
 */
#include "game/menus/LevelSelectComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/LSManager.h"
#include "game/menus/LevelButton.h"

namespace game {

void RegisterLevelSelectComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<LSManager>("LSManager");
  ComponentRegistry::Register<LevelButton>("LevelButton");
}

}  // namespace game
