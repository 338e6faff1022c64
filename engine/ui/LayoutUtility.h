#pragma once
// The sizes a layout reads from a rectangle: minimum, preferred and flexible along an axis (0 width,
// 1 height). A rectangle with a layout group offers the group's totals; a LayoutElement overrides any
// value it sets; otherwise min and preferred are 0 and flexible is 0.
#include "engine/core/RectTransform.h"

namespace engine {

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* _rt, int _axis);
  static float GetPreferredSize(const RectTransform* _rt, int _axis);
  static float GetFlexibleSize(const RectTransform* _rt, int _axis);
  // Whether the rectangle takes part in its parent's layout (active, and not set to ignore layout).
  static bool TakesPartInLayout(const GameObject* _o);
};

}  // namespace engine
