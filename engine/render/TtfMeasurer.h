#pragma once
// Measures text for TextLayout with SDL_ttf fonts of one family (see FontLibrary).
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace engine {

class TtfMeasurer : public TextMeasurer {
 public:
  explicit TtfMeasurer(std::string _font) : font(std::move(_font)) {}

  float Advance(std::string_view _text, const TextStyle& _style) override;
  FontMetrics Metrics(const TextStyle& _style) override;

  // The font a style is drawn with; nullptr when no file could be opened.
  TTF_Font* FontFor(const TextStyle& _style) const;
  static int PixelSize(const TextStyle& _style);

 private:
  std::string font;
  std::string scratch;  // TTF wants terminated strings
};

}  // namespace engine
