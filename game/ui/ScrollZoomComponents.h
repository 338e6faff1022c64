#pragma once
// Registers the paged scroller and the zoomable character view under their type names, so scene files
// can use them ("HorizontalPagedScroll", "ZoomView").
namespace game {

void RegisterScrollZoomComponents();

}  // namespace game
