#pragma once
// The game's art comes as a colour texture without alpha plus a separate alpha texture. Combining them
// gives one RGBA texture: the colour texture's RGB with the alpha texture's level.
#include "engine/io/Texture.h"

namespace engine {

class SplitAlpha {
 public:
  // The level an alpha texture gives at a pixel: its alpha channel for Alpha8, its red channel otherwise
  // (greyscale PNGs decode to RGB24 with r = g = b).
  static uint8_t LevelAt(const Texture& _alpha, int _x, int _y);

  // RGBA32 of the colour texture's size. An alpha texture of another size is sampled at the matching
  // place (nearest texel), so a half-size mask still lines up.
  static Texture Combine(const Texture& _colour, const Texture& _alpha);
};

}  // namespace engine
