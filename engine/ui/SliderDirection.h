#pragma once
// Which way a slider or scrollbar grows from its minimum to its maximum.
#include "engine/core/FieldVisitor.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
  static constexpr const char* Names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

inline int AxisOf(SliderDirection _d) {
  return _d == SliderDirection::LeftToRight || _d == SliderDirection::RightToLeft ? 0 : 1;
}
inline bool IsReversed(SliderDirection _d) {
  return _d == SliderDirection::RightToLeft || _d == SliderDirection::TopToBottom;
}

}  // namespace engine
