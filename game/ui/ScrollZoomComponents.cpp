/*
 * Ties two type-name strings to their component classes; it has to run before a scene naming
 * either is loaded.
 */
#include "game/ui/ScrollZoomComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/HorizontalPagedScroll.h"
#include "game/ui/ZoomView.h"

namespace game {

void RegisterScrollZoomComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<HorizontalPagedScroll>("HorizontalPagedScroll");
  ComponentRegistry::Register<ZoomView>("ZoomView");
}

}  // namespace game
