#pragma once
// Space a layout group keeps free inside its edges, in layout units.
#include "engine/core/FieldVisitor.h"

namespace engine {

struct Padding {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
  float Horizontal() const { return Left + Right; }
  float Vertical() const { return Top + Bottom; }
  bool operator==(const Padding&) const = default;
  void Visit(FieldVisitor& _v) {
    _v.Field("left", Left);
    _v.Field("right", Right);
    _v.Field("top", Top);
    _v.Field("bottom", Bottom);
  }
};

}  // namespace engine
