#pragma once
// Identity of a tween or sequence: a slot and the generation of whatever lives in it. A killed or
// finished tween bumps its slot's generation, so every old id reads as gone and never reaches the new
// occupant of the slot.
#include <cstdint>

namespace engine {

// The key a tween is bound to (the object tree passes its objects' generational ids); 0 is none.
using TweenTarget = uint64_t;

struct TweenId {
  uint32_t Index = 0;
  uint32_t Generation = 0;  // generations start at 1, so a default id is never valid
  constexpr bool operator==(const TweenId&) const = default;
};

}  // namespace engine
