#pragma once
// The body regions the character view can frame; an item category names the one its items show.
#include <cstdint>

namespace game {

enum class ZoomType : int32_t { None = 0, Body = 1, Head = 2, Legs = 3, Feet = 4, HandRight = 5, HandLeft = 6 };

}  // namespace game
