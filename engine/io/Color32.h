#pragma once
#include <cstdint>

namespace engine {

// One pixel as bytes, the exchange form of Texture::GetPixel/SetPixel whatever the texture's format.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
