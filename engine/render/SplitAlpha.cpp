#include "engine/render/SplitAlpha.h"

namespace engine {

uint8_t SplitAlpha::LevelAt(const Texture& _alpha, int _x, int _y) {
  const uint8_t* p = _alpha.Data().data() + (size_t(_y) * _alpha.Width() + _x) * BytesPerPixel(_alpha.Format());
  return p[0];  // the only channel of Alpha8, the red channel of the others
}

Texture SplitAlpha::Combine(const Texture& _colour, const Texture& _alpha) {
  const int w = _colour.Width(), h = _colour.Height();
  std::vector<uint8_t> out(size_t(w) * h * 4);
  const size_t bpp = BytesPerPixel(_colour.Format());
  const uint8_t* src = _colour.Data().data();
  const bool sameSize = _alpha.Width() == w && _alpha.Height() == h;
  const bool hasAlpha = _alpha.Width() > 0 && _alpha.Height() > 0;
  for (int y = 0; y < h; ++y) {
    int ay = sameSize ? y : int((int64_t(y) * _alpha.Height()) / h);
    for (int x = 0; x < w; ++x) {
      const uint8_t* c = src + (size_t(y) * w + x) * bpp;
      uint8_t* o = out.data() + (size_t(y) * w + x) * 4;
      if (_colour.Format() == TextureFormat::Alpha8) {
        o[0] = o[1] = o[2] = 255;
      } else {
        o[0] = c[0];
        o[1] = c[1];
        o[2] = c[2];
      }
      int ax = sameSize ? x : int((int64_t(x) * _alpha.Width()) / w);
      o[3] = hasAlpha ? LevelAt(_alpha, ax, ay) : 255;
    }
  }
  return Texture::Adopt(w, h, TextureFormat::RGBA32, std::move(out));
}

}  // namespace engine
