#pragma once
// The text form of ZoomType: the names scene files write ("Head", "HandRight") and log lines show.
#include <iterator>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/styling/ZoomType.h"  // the enumeration and its names for authored fields

namespace game {

constexpr int ZOOM_TYPE_COUNT = int(std::size(engine::EnumNames<ZoomType>::Names));

// "Head" for ZoomType::Head; a value outside the enumeration reads as its number.
inline std::string ZoomTypeName(ZoomType _type) {
  int i = int(_type);
  return i >= 0 && i < ZOOM_TYPE_COUNT ? engine::EnumNames<ZoomType>::Names[i] : std::to_string(i);
}

}  // namespace game
