/*
 * Runs the drawing code on offscreen surfaces and returns the pixels as sprites with pivots. Items
 * worn on the body, defaults and the body itself go through CutFromCanvas, which draws in canvas
 * units, refuses art that is empty or touches its region's edge, crops it and sets the pivot from
 * the shared body anchor. Free-standing items and thumbnails go through RenderPicture, which keeps
 * the requested size and centres the pivot. RenderItem also reports the item's bounds in canvas
 * units, the form in which RenderThumbnail takes them to frame an item.
 */
#include "tools/art/Render.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Body.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/common/ContentError.h"

namespace tools {

namespace {

// Owns an image and its drawing context and frees both. Hand it on by reference, as Copy does: a
// copied Surface would release the same handles twice.
struct Surface {
  cairo_surface_t* S;
  cairo_t* Cr;
  Surface(int _w, int _h) {
    S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _w, _h);
    Cr = cairo_create(S);
    cairo_set_antialias(Cr, CAIRO_ANTIALIAS_GOOD);
  }
  ~Surface() {
    cairo_destroy(Cr);
    cairo_surface_destroy(S);
  }
  const uint32_t* Data() {
    // Cairo may still hold pending drawing, so flush before reading the pixels directly.
    cairo_surface_flush(S);
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(S));
  }
  // Cairo gives the row length in bytes; a pixel is four bytes, and callers index by pixel.
  int Stride() const { return cairo_image_surface_get_stride(S) / 4; }
};

// Copies the box from (_x0, _y0) up to but not including (_x1, _y1). It goes row by row because
// the surface's rows may be longer than the box is wide.
SpriteImage Copy(Surface& _surface, int _x0, int _y0, int _x1, int _y1, const std::string& _name) {
  SpriteImage s;
  s.Name = _name;
  s.Width = _x1 - _x0;
  s.Height = _y1 - _y0;
  s.Pixels.resize(size_t(s.Width) * size_t(s.Height));
  const uint32_t* d = _surface.Data();
  int stride = _surface.Stride();
  for (int y = 0; y < s.Height; ++y)
    std::copy_n(d + size_t(_y0 + y) * size_t(stride) + size_t(_x0), s.Width, s.Pixels.begin() + long(y) * s.Width);
  return s;
}

// Names the edges of the region a drawing touches ("top", "left"...), empty when it stays inside.
std::string TouchedEdges(const uint32_t* _d, int _w, int _h, int _stride) {
  // Alpha is the top byte of a pixel, so even a faint antialiased trace on the outermost row or
  // column counts as touching.
  bool top = false, bottom = false, left = false, right = false;
  for (int x = 0; x < _w; ++x) {
    top |= (_d[x] >> 24) != 0;
    bottom |= (_d[size_t(_h - 1) * size_t(_stride) + size_t(x)] >> 24) != 0;
  }
  for (int y = 0; y < _h; ++y) {
    left |= (_d[size_t(y) * size_t(_stride)] >> 24) != 0;
    right |= (_d[size_t(y) * size_t(_stride) + size_t(_w - 1)] >> 24) != 0;
  }
  std::string edges;
  for (auto [hit, name] : {std::pair{top, "top"}, std::pair{bottom, "bottom"}, std::pair{left, "left"}, std::pair{right, "right"}})
    if (hit) edges += std::string(edges.empty() ? "" : ", ") + name;
  return edges;
}

// The canvas region of a category in pixels, snapped outwards to whole pixels.
void RegionPixels(const UnitBox& _r, int& _x, int& _y, int& _w, int& _h) {
  _x = int(std::floor(_r.X * ART_SCALE));
  _y = int(std::floor(_r.Y * ART_SCALE));
  // The size comes from the rounded far edge, not from rounding the width, so no partly covered
  // pixel is lost. At a scale of 0.5, X = 5 and W = 10 span 2.5 to 7.5, which gives x = 2 and a
  // width of 6.
  _w = int(std::ceil((_r.X + _r.W) * ART_SCALE)) - _x;
  _h = int(std::ceil((_r.Y + _r.H) * ART_SCALE)) - _y;
}

SpriteImage CutFromCanvas(const std::string& _category, const UnitBox& _region, const std::string& _name,
                          const std::function<void(cairo_t*)>& _draw, UnitBox* _bounds) {
  int rx, ry, rw, rh;
  RegionPixels(_region, rx, ry, rw, rh);
  Surface surface(rw, rh);
  // Cairo applies the later transform to points first, so units are scaled to pixels and then
  // shifted by whole pixels. In the other order the shift would be scaled as well.
  cairo_translate(surface.Cr, -rx, -ry);
  cairo_scale(surface.Cr, ART_SCALE, ART_SCALE);
  _draw(surface.Cr);
  const uint32_t* d = surface.Data();
  // Checked before cropping, since the crop would hide that the art ran into the edge. An empty
  // drawing passes here and is caught by the crop.
  auto edges = TouchedEdges(d, rw, rh, surface.Stride());
  if (!edges.empty())
    throw ContentError(_category, 0, "sprite \"" + _name + "\" reaches the " + edges + " edge of the category's region and would be cut");
  int x0, y0, x1, y1;
  if (!CropToContent(d, rw, rh, surface.Stride(), x0, y0, x1, y1))
    throw ContentError(_category, 0, "sprite \"" + _name + "\" draws nothing");
  // One clear pixel all round keeps bilinear sampling from pulling in a neighbour's colour.
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(rw, x1 + 1);
  y1 = std::min(rh, y1 + 1);
  SpriteImage s = Copy(surface, x0, y0, x1, y1, _name);
  // Pivot on the canvas anchor, measured from the sprite's bottom-left corner with y up.
  int left = rx + x0, top = ry + y0;
  // With the anchor at pixel (200, 700) and a sprite at left 150, top 600 and 150 high, the pivot
  // is (50, 50). It falls outside the sprite when the art does not reach the anchor. Because all
  // canvas sprites share this anchor, placing their pivots together lines them up.
  s.PivotX = int(std::lround(body::ANCHOR.x * ART_SCALE)) - left;
  s.PivotY = (top + s.Height) - int(std::lround(body::ANCHOR.y * ART_SCALE));
  // Converted back to canvas units, including the clear border.
  if (_bounds) *_bounds = {left / ART_SCALE, top / ART_SCALE, s.Width / ART_SCALE, s.Height / ART_SCALE};
  return s;
}

// A tiny photo (sky, sun, hills, a heart) for see-through items to be seen against.
// Lights show best at dusk, filters on a bright day.
void PhotoCard(cairo_t* _cr, const UnitBox& _box, bool _dusk) {
  cairo_save(_cr);
  path::RoundRect(_cr, _box.X, _box.Y, _box.W, _box.H, _box.W * 0.1);
  cairo_clip(_cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, _box.Y, 0, _box.Y + _box.H);
  if (_dusk) {
    cairo_pattern_add_color_stop_rgb(g, 0, 0.2, 0.16, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.36, 0.62);
  } else {
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.8, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.93, 0.97);
  }
  cairo_set_source(_cr, g);
  cairo_paint(_cr);
  cairo_pattern_destroy(g);
  double w = _box.W, h = _box.H;
  SetColor(_cr, Rgb::Hex("#FFD43B"));
  path::Circle(_cr, _box.X + w * 0.72, _box.Y + h * 0.25, w * 0.13);
  cairo_fill(_cr);
  SetColor(_cr, Rgb::Hex("#7ED957"));
  // The hills run past the bottom and sides of the card, and the clip trims them to its rounded
  // corners.
  path::Ellipse(_cr, _box.X + w * 0.3, _box.Y + h * 0.95, w * 0.6, h * 0.3);
  path::Ellipse(_cr, _box.X + w * 0.85, _box.Y + h, w * 0.5, h * 0.25);
  cairo_fill(_cr);
  SetColor(_cr, Rgb::Hex("#FF6FAE"));
  path::Heart(_cr, _box.X + w * 0.4, _box.Y + h * 0.55, w * 0.3);
  cairo_fill(_cr);
  cairo_restore(_cr);
}

}  // namespace

bool CropToContent(const uint32_t* _pixels, int _w, int _h, int _stride, int& _x0, int& _y0, int& _x1, int& _y1) {
  // The box starts inside out, so the first visible pixel sets all four sides and an empty image
  // fails the final test. The far sides are exclusive: one pixel at (3, 5) gives 3, 5, 4, 6.
  _x0 = _w;
  _y0 = _h;
  _x1 = 0;
  _y1 = 0;
  for (int y = 0; y < _h; ++y) {
    const uint32_t* row = _pixels + size_t(y) * size_t(_stride);
    for (int x = 0; x < _w; ++x) {
      if (!(row[x] >> 24)) continue;
      _x0 = std::min(_x0, x);
      _x1 = std::max(_x1, x + 1);
      _y0 = std::min(_y0, y);
      _y1 = std::max(_y1, y + 1);
    }
  }
  return _x1 > _x0 && _y1 > _y0;
}

RenderedItem RenderItem(const std::string& _category, const CategoryArt& _art, const ItemLook& _look,
                        const std::string& _name) {
  RenderedItem out;
  if (!_art.OnBody()) {
    // Free-standing art (stamps, lights, filters) is drawn in its region's own box with a centred pivot.
    UnitBox r = _art.Region();
    // One unit is one pixel here, without ART_SCALE, and the art is neither cropped nor checked
    // for touching the edge. The shift brings the region's corner to the picture's origin.
    out.Sprite = RenderPicture(_name, int(r.W), int(r.H), [&](cairo_t* cr) {
      cairo_translate(cr, -r.X, -r.Y);
      _art.Draw(cr, _look);
    });
    out.Bounds = r;
    return out;
  }
  out.Sprite = CutFromCanvas(_category, _art.Region(), _name, [&](cairo_t* cr) { _art.Draw(cr, _look); }, &out.Bounds);
  return out;
}

// A default that draws nothing throws ContentError, so ask for one only where the category has a
// default look.
SpriteImage RenderDefault(const std::string& _category, const CategoryArt& _art, const std::string& _name) {
  return CutFromCanvas(_category, _art.Region(), _name, [&](cairo_t* cr) { _art.DrawDefault(cr); }, nullptr);
}

SpriteImage RenderBody(const std::string& _name, int _model) {
  const body::Model& model = body::ModelOf(_model);
  return CutFromCanvas("Body", {0, 0, body::CANVAS_W, body::CANVAS_H}, _name, [&](cairo_t* cr) { body::DrawBase(cr, model); }, nullptr);
}

// Has two framings. A category with its own thumbnail view is shown on the face inside a round
// frame; otherwise the item alone is fitted by _bounds, which should be the box RenderItem
// returned for it.
SpriteImage RenderThumbnail(const CategoryArt& _art, const ItemLook& _look, const UnitBox& _bounds,
                            const std::string& _name) {
  return RenderPicture(_name, THUMB_SIZE, THUMB_SIZE, [&](cairo_t* cr) {
    UnitBox view = _art.ThumbView();
    bool face = !view.Empty();
    if (!face) view = _bounds;
    double inner = face ? THUMB_SIZE - 8 : THUMB_SIZE - 14;
    // Fits the longer side and keeps proportions: a view of 200 by 100 in an inner size of 100 is
    // scaled by 0.5 to 100 by 50.
    double k = inner / std::max(view.W, view.H);
    if (face) {
      // A round close-up of the face wearing the item.
      path::Circle(cr, THUMB_SIZE / 2.0, THUMB_SIZE / 2.0, THUMB_SIZE / 2.0 - 4);
      // Clipped before the scaling below, so the circle is measured in thumbnail pixels and stays
      // put whatever the view.
      cairo_clip(cr);
      SetColor(cr, Rgb::Hex("#FFF4F8"));
      cairo_paint(cr);
    }
    // Read these three from the last up: the view's centre moves to the origin, is scaled, then
    // lands in the middle of the thumbnail.
    cairo_translate(cr, THUMB_SIZE / 2.0, THUMB_SIZE / 2.0);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(view.X + view.W / 2), -(view.Y + view.H / 2));
    if (face) {
      body::DrawBase(cr, body::ModelOf(_look.Model));
      DrawFaceDefaults(cr, &_art);
    }
    if (_art.ThumbOnPhoto()) {
      PhotoCard(cr, view, _art.Region().W > 300);
      // PhotoCard undoes its own clip on return, so the same rounded box is clipped again to keep
      // the item within the card.
      path::RoundRect(cr, view.X, view.Y, view.W, view.H, view.W * 0.1);
      cairo_clip(cr);
    }
    _art.Draw(cr, _look);
    // The face wears its hair above the makeup, as in the game (unless the item is the hair).
    const CategoryArt* hair = FindCategoryArt("Coafura");
    if (face && hair && hair != &_art) hair->DrawDefault(cr);
  });
}

// The callback draws directly in pixels from the top left corner. Nothing is cropped, so an empty
// drawing yields a transparent picture, and an odd size rounds the pivot down: 5 gives 2.
SpriteImage RenderPicture(const std::string& _name, int _w, int _h, const std::function<void(cairo_t*)>& _draw) {
  Surface surface(_w, _h);
  _draw(surface.Cr);
  SpriteImage s = Copy(surface, 0, 0, _w, _h, _name);
  s.PivotX = _w / 2;
  s.PivotY = _h / 2;
  return s;
}

}  // namespace tools
