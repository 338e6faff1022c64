/*
 * Binds each component type to the string that scene and template files name it by, so a string
 * changed here must change there too. One call also registers the wheel's components.
 */
#include "game/menus/CoinComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/menus/CoinAwardPanel.h"
#include "game/menus/CoinsDisplay.h"
#include "game/menus/CoinsForItemPanel.h"
#include "game/menus/WheelComponents.h"

namespace game {

void RegisterCoinComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<CoinAwardPanel>("CoinAwardPanel");
  ComponentRegistry::Register<CoinsForItemPanel>("CoinsForItemPanel");
  ComponentRegistry::Register<CoinsDisplay>("CoinsDisplay");
  RegisterWheelComponents();  // the wheel awards through the coin award
}

}  // namespace game
