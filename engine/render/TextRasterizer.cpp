/*
 * Draws a layout's text runs into one texture just large enough to hold them. A first pass renders
 * each drawable run to its own SDL surface and grows a pixel box around them; a second blends the
 * surfaces, in run order, into a texture of that box's size. The box's corner goes back with the
 * texture, so the caller can put the pixels where the layout placed them. The piece list owns the
 * surfaces, which are freed at the end whether or not a texture was made.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL_ttf.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Piece {
  SDL_Surface* Surface;
  int X, Y;
};

bool Blank(const std::string& _s) { return _s.find_first_not_of(" \t") == std::string::npos; }

// Straight-alpha "over": runs may touch (italic overhang), so later runs blend onto earlier ones.
void Composite(Texture& _dst, const SDL_Surface* _src, int _x, int _y) {
  const int dh = _dst.Height(), dw = _dst.Width();
  uint8_t* dst = _dst.Data().data();
  for (int sy = 0; sy < _src->h; ++sy) {
    int ty = _y + sy;
    if (ty < 0 || ty >= dh) continue;
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_src->pixels) + sy * _src->pitch);
    uint8_t* out = dst + size_t(dh - 1 - ty) * dw * 4;  // texture rows go bottom up
    for (int sx = 0; sx < _src->w; ++sx) {
      int tx = _x + sx;
      if (tx < 0 || tx >= dw) continue;
      uint32_t p = row[sx];  // ARGB8888
      float sa = float(p >> 24) / 255.f;
      // Skipping clear pixels also keeps oa above 0, so the division below is defined.
      if (sa <= 0) continue;
      uint8_t* o = out + size_t(tx) * 4;
      float da = float(o[3]) / 255.f;
      float oa = sa + da * (1 - sa);
      float sc[3] = {float((p >> 16) & 255), float((p >> 8) & 255), float(p & 255)};
      // White with alpha 128 over opaque black: oa is 1 and each channel becomes 255 * 128 / 255 =
      // 128.
      for (int c = 0; c < 3; ++c) o[c] = uint8_t(std::lround((sc[c] * sa + o[c] * da * (1 - sa)) / oa));
      o[3] = uint8_t(std::lround(oa * 255.f));
    }
  }
}

}  // namespace

TextRaster TextRasterizer::Rasterize(const TextLayout& _layout, TtfMeasurer& _fonts) {
  std::vector<Piece> pieces;
  // The box starts inside out, so the first piece sets all four sides.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  for (const PlacedRun& r : _layout.Runs) {
    if (r.IsSprite || Blank(r.Text)) continue;
    TTF_Font* font = _fonts.FontFor(r.Style);
    if (!font) continue;
    const Color& c = r.Style.Color;
    SDL_Color fg{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, r.Text.c_str(), fg);
    if (!s) continue;
    // Composite reads pixels as 32-bit ARGB words, so other formats are converted first; a run
    // that fails to convert is left out.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (!converted) continue;
      s = converted;
    }
    // Whole pixels keep glyph edges as SDL_ttf drew them.
    int x = int(std::lround(r.X)), y = int(std::lround(r.Baseline)) - TTF_FontAscent(font);
    pieces.push_back({s, x, y});
    x0 = std::min(x0, x), y0 = std::min(y0, y);
    x1 = std::max(x1, x + s->w), y1 = std::max(y1, y + s->h);
  }
  TextRaster out;
  if (!pieces.empty() && x1 > x0 && y1 > y0) {
    // A box over the limit loses its right and bottom parts: Composite drops pixels outside the
    // texture.
    int w = std::min(x1 - x0, Texture::MAX_DIMENSION), h = std::min(y1 - y0, Texture::MAX_DIMENSION);
    auto t = Texture::Create(w, h, TextureFormat::RGBA32);
    if (t) {
      out.Pixels = std::make_shared<Texture>(std::move(t).Value());
      for (const Piece& p : pieces) Composite(*out.Pixels, p.Surface, p.X - x0, p.Y - y0);
      out.Pixels->Apply();
      out.X = float(x0);
      out.Y = float(y0);
    }
  }
  for (const Piece& p : pieces) SDL_FreeSurface(p.Surface);
  return out;
}

}  // namespace engine
