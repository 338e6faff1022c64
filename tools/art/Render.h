#pragma once
// Rendering into sprites: items cut from the character canvas with their pivot on the canvas anchor,
// thumbnails, and plain pictures with a centred pivot.
#include <functional>
#include <string>

#include "tools/art/CategoryArt.h"
#include "tools/sheets/SpriteImage.h"

namespace tools {

// Pixels per unit of the character canvas: the 800 x 1500 canvas bakes to 640 x 1200 pixels.
constexpr double ART_SCALE = 0.8;
constexpr int THUMB_SIZE = 120;

struct RenderedItem {
  SpriteImage Sprite;
  UnitBox Bounds;  // what the item covers, in unit space
};

// Throws ContentError when the drawing reaches the edge of the category's region (it would be cut off)
// or draws nothing at all.
RenderedItem RenderItem(const std::string& _category, const CategoryArt& _art, const ItemLook& _look,
                        const std::string& _name);
SpriteImage RenderDefault(const std::string& _category, const CategoryArt& _art, const std::string& _name);
SpriteImage RenderThumbnail(const CategoryArt& _art, const ItemLook& _look, const UnitBox& _bounds,
                            const std::string& _name);
// The character base of a model (tools/art/Body.h): the whole canvas.
SpriteImage RenderBody(const std::string& _name, int _model);
// A picture of _w x _h pixels drawn by _draw in pixel space; pivot in the centre.
SpriteImage RenderPicture(const std::string& _name, int _w, int _h, const std::function<void(cairo_t*)>& _draw);

// Crops a full-canvas ARGB surface to its drawn pixels; returns false when nothing was drawn.
bool CropToContent(const uint32_t* _pixels, int _w, int _h, int _stride, int& _x0, int& _y0, int& _x1, int& _y1);

}  // namespace tools
