/*
 * Measures text with the same fonts the rasterizer draws with, chosen by family, bold, italic and
 * whole pixel size. With no font, widths are zero and metrics are estimated from the size.
 */
#include "engine/render/TtfMeasurer.h"

#include <SDL_ttf.h>

#include <cmath>

namespace engine {

int TtfMeasurer::PixelSize(const TextStyle& _style) { return std::max(1, int(std::lround(_style.Size))); }

TTF_Font* TtfMeasurer::FontFor(const TextStyle& _style) const {
  return FontLibrary::Get(FontLibrary::Resolve(font, _style.Bold, _style.Italic), PixelSize(_style));
}

float TtfMeasurer::Advance(std::string_view _text, const TextStyle& _style) {
  TTF_Font* f = FontFor(_style);
  if (!f || _text.empty()) return 0;
  scratch.assign(_text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, scratch.c_str(), &w, &h) != 0) return 0;
  return float(w);
}

FontMetrics TtfMeasurer::Metrics(const TextStyle& _style) {
  TTF_Font* f = FontFor(_style);
  if (!f) {
    float s = float(PixelSize(_style));
    // Size 20 gives ascent 16, descent 4 and line skip 24.
    return {s * 0.8f, s * 0.2f, s * 1.2f};
  }
  // SDL_ttf reports descent as negative, so -5 becomes 5.
  return {float(TTF_FontAscent(f)), float(-TTF_FontDescent(f)), float(TTF_FontLineSkip(f))};
}

}  // namespace engine
