/*
 * Binds each of the two component types to the string that an authored file must use to create it.
 */
#include "game/menus/WheelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/Spinner.h"
#include "game/menus/WheelPanel.h"

namespace game {

void RegisterWheelComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<WheelPanel>("WheelPanel");
  ComponentRegistry::Register<Spinner>("Spinner");
}

}  // namespace game
