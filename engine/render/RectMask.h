#pragma once
// RectMask: clips everything below it to its own rectangle (scroll view viewports). Masks nest: the
// visible area is the intersection of every mask above. Clipping is by the world-space bounding box.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

class RectMask : public Component {
 public:
  // The world-space bounds of the mask's rectangle.
  Rect WorldBounds() const {
    Vector2 c[4];
    Transform()->GetWorldCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // Whether a screen point is visible through every enabled mask above _object (itself included).
  static bool Visible(const GameObject* _object, Vector2 _screen) {
    Vector2 w = Screen::ScreenToWorld(_screen);
    for (const GameObject* o = _object; o; o = o->Parent())
      if (auto* m = o->GetComponent<RectMask>(); m && m->Enabled()) {
        Rect r = m->WorldBounds();
        if (w.x < r.x || w.x > r.XMax() || w.y < r.y || w.y > r.YMax()) return false;
      }
    return true;
  }
};

}  // namespace engine
