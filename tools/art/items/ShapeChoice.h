#pragma once
// Which shape a category draws for an item. Each of the six events names three shapes, one for each of
// its items in event order; every other look picks from the category's general list by its own rule.
#include <array>
#include <cstddef>
#include <optional>

#include "tools/art/Theme.h"

namespace tools {

template <class Shape, size_t N>
struct ShapeChoice {
  std::array<Shape, 3> Party, Beach, Royal, Winter, Garden, Rock;
  std::array<Shape, N> General;

  // The event's shape for item _slot, or nothing when _mood is not one of the six events.
  constexpr std::optional<Shape> ForEvent(Mood _mood, int _slot) const {
    size_t k = size_t(_slot % 3);
    switch (_mood) {
      case Mood::Party: return Party[k];
      case Mood::Beach: return Beach[k];
      case Mood::Royal: return Royal[k];
      case Mood::Winter: return Winter[k];
      case Mood::Garden: return Garden[k];
      case Mood::Rock: return Rock[k];
      default: return std::nullopt;
    }
  }
};

}  // namespace tools
