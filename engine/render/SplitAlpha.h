#pragma once
// The game's art comes as a colour texture without alpha plus a separate alpha texture. Combining them
// gives one RGBA texture: the colour texture's RGB with the alpha texture's level.
//
// The conversions here are pure functions of their textures and run on any thread: the asset system
// combines a sheet on a worker when it loads, so the main thread only uploads the result.
#include <cstdint>
#include <vector>

#include "engine/io/Texture.h"

namespace engine {

class SplitAlpha {
 public:
  // The level an alpha texture gives at a pixel: its alpha channel for Alpha8, its red channel otherwise
  // (greyscale PNGs decode to RGB24 with r = g = b).
  static uint8_t LevelAt(const Texture& _alpha, int _x, int _y);

  // RGBA32 of the colour texture's size, straight alpha. An alpha texture of another size is sampled at
  // the matching place (nearest texel), so a half-size mask still lines up.
  static Texture Combine(const Texture& _colour, const Texture& _alpha);

  // The colour texture as RGBA32 bytes, rows bottom first, as a renderer uploads them: with _alpha's level
  // as alpha when there is one (sampled as Combine does), else its own (RGB24 is opaque; an Alpha8 mask is
  // white with its level, so tints colour it). _premultiply multiplies the colour by the alpha, rounded.
  // _out holds Width() * Height() * 4 bytes.
  static void ToRgba(const Texture& _colour, const Texture* _alpha, bool _premultiply, uint8_t* _out);
  // The same for the rows [_rowBegin, _rowEnd) only (row 0 at the bottom), written at their place in
  // _out: bands of one texture can be converted on several threads at once.
  static void ToRgbaRows(const Texture& _colour, const Texture* _alpha, bool _premultiply, uint8_t* _out,
                         int _rowBegin, int _rowEnd);
  // ToRgba as the colour texture's upload form (see Texture::UploadForm).
  static Texture::UploadForm MakeUploadForm(const Texture& _colour, const Texture* _alpha, bool _premultiply);

  // Tests: called on the combining thread each time a colour texture is combined with an alpha texture
  // (null: none).
  static void SetCombineHook(void (*_hook)());
};

}  // namespace engine
