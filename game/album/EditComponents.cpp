/*
 * Registers the photo editor's component types by name; the strings are the element names used in
 * scene markup, so they must match exactly.
 */
#include "game/album/EditComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/album/EditCanvas.h"
#include "game/album/Stamp.h"
#include "game/album/StampEditor.h"

namespace game {

void RegisterEditComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<EditCanvas>("EditCanvas");
  ComponentRegistry::Register<StampEditor>("StampEditor");
  ComponentRegistry::Register<Stamp>("Stamp");
}

}  // namespace game
