#pragma once
#include <cstddef>

namespace engine {

// Pixel layouts a Texture can hold. Bytes are in the order of the name, 8 bits per channel.
enum class TextureFormat {
  RGB24,   // r g b
  RGBA32,  // r g b a, straight (not premultiplied) alpha
  Alpha8,  // one channel: the alpha masks of the split-alpha art
};

constexpr size_t BytesPerPixel(TextureFormat _format) {
  switch (_format) {
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32: return 4;
    case TextureFormat::Alpha8: return 1;
  }
  return 4;
}

}  // namespace engine
