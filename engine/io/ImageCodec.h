#pragma once
// JPEG (libjpeg-turbo) and PNG (libpng) codecs for Texture. Pure functions on byte buffers: no SDL, no
// GL, no globals, safe on worker threads.
//
// Decoding rules:
//   - the format is told by the signature (FF D8 FF for JPEG, the 8-byte PNG signature), never by name;
//   - the header is checked against Texture::MAX_DIMENSION / MAX_PIXEL_BYTES before any pixel memory is
//     reserved, so a crafted header fails with TooLarge instead of exhausting memory;
//   - truncated or damaged data fails with Corrupt (libjpeg's "premature end of data" warning included:
//     a half-grey photo is not a success);
//   - rows come out bottom first (see Texture).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/io/IoResult.h"
#include "engine/io/Texture.h"

namespace engine {

enum class ImageFileType { Unknown, Jpeg, Png };

// What the caller wants back from a decode.
enum class DecodeTarget {
  Auto,    // RGBA32 when the image has alpha (a PNG with an alpha channel or tRNS), else RGB24
  RGB24,   // an alpha channel is dropped, not blended
  RGBA32,  // opaque images get alpha 255
  Alpha8,  // the image's alpha channel when it has one, else its grey level (luminance of colour)
};

class ImageCodec {
 public:
  static ImageFileType Detect(std::span<const uint8_t> _bytes);

  static IoResult<Texture> Decode(std::span<const uint8_t> _bytes, DecodeTarget _target = DecodeTarget::Auto);
  static IoResult<Texture> DecodeJpeg(std::span<const uint8_t> _bytes, DecodeTarget _target = DecodeTarget::Auto);
  static IoResult<Texture> DecodePng(std::span<const uint8_t> _bytes, DecodeTarget _target = DecodeTarget::Auto);

  static IoResult<std::vector<uint8_t>> EncodeJpeg(const Texture& _texture, int _quality);
  static IoResult<std::vector<uint8_t>> EncodePng(const Texture& _texture);
};

}  // namespace engine
