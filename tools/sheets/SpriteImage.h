#pragma once
// One rendered sprite before packing: premultiplied ARGB pixels as cairo draws them, and its pivot in
// pixels from the bottom-left corner, y up (the convention of the sprite descriptors).
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SpriteImage {
  std::string Name;
  std::vector<std::string> Aliases;  // further names for the same pixels
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;  // row 0 = top, premultiplied 0xAARRGGBB
  int PivotX = 0;
  int PivotY = 0;

  uint8_t AlphaAt(int _x, int _y) const { return uint8_t(Pixels[size_t(_y) * size_t(Width) + size_t(_x)] >> 24); }
};

}  // namespace tools
