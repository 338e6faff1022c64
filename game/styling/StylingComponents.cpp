/*
 * Ties component names to their C++ types in the engine's registry, then adds the styling test
 * components through their own function.
 */
#include "game/styling/StylingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/ItemBuilder.h"
#include "game/styling/ItemLayer.h"
#include "game/styling/StylingTestScene.h"

namespace game {

void RegisterStylingComponents() {
  using engine::ComponentRegistry;
  // The string is the element name in scene files; StylingCheck looks for "ItemLayer" too.
  ComponentRegistry::Register<ItemLayer>("ItemLayer");
  ComponentRegistry::Register<CategoryBuilder>("CategoryBuilder");
  ComponentRegistry::Register<ItemBuilder>("ItemBuilder");
  RegisterStylingTestComponents();
}

}  // namespace game
