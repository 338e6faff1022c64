/*
 * Soft colour helpers that draw on the caller's cairo context: SoftSpot paints at once and
 * restores the context, LidPath only adds an outline for the caller to paint, and IconCard paints
 * a fixed 88-unit card.
 */
#include "tools/art/items/MakeupKit.h"

#include "tools/art/Path.h"

namespace tools::makeup {

void SoftSpot(cairo_t* _cr, double _cx, double _cy, double _rx, double _ry, const Rgb& _color, double _alpha) {
  cairo_save(_cr);
  cairo_translate(_cr, _cx, _cy);
  cairo_scale(_cr, _rx, _ry);
  // The gradient is a unit circle that the scale above stretches to the ellipse, so neither radius
  // may be zero.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, _color.r, _color.g, _color.b, _alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.55, _color.r, _color.g, _color.b, _alpha * 0.7);
  cairo_pattern_add_color_stop_rgba(g, 1, _color.r, _color.g, _color.b, 0);
  cairo_set_source(_cr, g);
  cairo_arc(_cr, 0, 0, 1, 0, 6.2832);
  cairo_fill(_cr);
  cairo_pattern_destroy(g);
  cairo_restore(_cr);
}

void LidPath(cairo_t* _cr, int _side, double _height) {
  Pt c = _side < 0 ? body::EYE_L : body::EYE_R;
  double s = _side < 0 ? 1 : -1;
  // Only the upper edge follows _height: at 20 its three points rise by 8, 20 and 11.
  std::vector<Pt> pts = {{-50, -6}, {-42, -30 - _height * 0.4}, {-8, -44 - _height}, {26, -38 - _height * 0.55},
                         {40, -6},  {28, -32},                  {0, -43},            {-30, -31}};
  for (auto& p : pts) p = {c.x + p.x * s, c.y + p.y};
  path::Smooth(_cr, pts, 0.85);
}

void IconCard(cairo_t* _cr, const Rgb& _color) {
  Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, 6, 6, 88, 88, 22); }, Look::Of(_color).Flat().Line(2));
}

}  // namespace tools::makeup
