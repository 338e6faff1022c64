#pragma once
// Where a layout group puts its children when they do not fill it.
#include "engine/core/FieldVisitor.h"

namespace engine {

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<ChildAlignment> {
  static constexpr const char* Names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};

// 0 at the start of the axis (left; top, since groups lay out from the top down), 0.5 centred, 1 at the end.
inline float AlignmentOnAxis(ChildAlignment _a, int _axis) {
  int i = int(_a);
  return _axis == 0 ? float(i % 3) * 0.5f : float(i / 3) * 0.5f;
}

}  // namespace engine
