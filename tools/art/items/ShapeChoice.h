#pragma once
// Which shape a category draws for an item. Each of the six events names three shapes, one for each of
// its items in event order; each Looks level names its own nine, one per item, so every level has its
// own cuts and not only its own colours.
#include <array>
#include <cstddef>

#include "tools/art/Theme.h"

namespace tools {

template <class Shape>
struct ShapeChoice {
  std::array<Shape, 3> Party, Beach, Royal, Winter, Garden, Rock;
  std::array<Shape, 9> Candy, Ocean, Fairy, Night, Rainbow, Autumn;

  constexpr Shape For(Mood _mood, int _slot) const {
    size_t e = size_t(_slot % 3), l = size_t(_slot % 9);
    switch (_mood) {
      case Mood::Party: return Party[e];
      case Mood::Beach: return Beach[e];
      case Mood::Royal: return Royal[e];
      case Mood::Winter: return Winter[e];
      case Mood::Garden: return Garden[e];
      case Mood::Rock: return Rock[e];
      case Mood::Candy: return Candy[l];
      case Mood::Ocean: return Ocean[l];
      case Mood::Fairy: return Fairy[l];
      case Mood::Night: return Night[l];
      case Mood::Rainbow: return Rainbow[l];
      case Mood::Autumn: return Autumn[l];
    }
    return Party[e];
  }
};

}  // namespace tools
