#pragma once
// Turns a laid-out label into one RGBA texture: each run of one style is rendered with
// TTF_RenderUTF8_Blended and composited in place. Inline sprites are not part of it (they are drawn as
// their own quads, so they keep their own texture and sharpness).
#include <memory>

#include "engine/io/Texture.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TtfMeasurer.h"

namespace engine {

struct TextRaster {
  std::shared_ptr<Texture> Pixels;  // null when nothing visible was drawn
  float X = 0, Y = 0;               // the texture's top-left corner in layout space (y down)
};

class TextRasterizer {
 public:
  static TextRaster Rasterize(const TextLayout& _layout, TtfMeasurer& _fonts);
};

}  // namespace engine
