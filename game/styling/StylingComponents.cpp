#include "game/styling/StylingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/styling/ItemLayer.h"

namespace game {

void RegisterStylingComponents() { engine::ComponentRegistry::Register<ItemLayer>("ItemLayer"); }

}  // namespace game
