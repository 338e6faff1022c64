/*
 * Turns a path builder and a look into finished paint on a cairo context. Paint first flattens the
 * builder into polygons that all wind the same way, then stacks outline, fill, pattern, shade and
 * highlight from that one shape. Cairo's save and restore bring back colour, clip and transform
 * but not the current path, so the functions here clear or consume the path themselves.
 */
#include "tools/art/Paint.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tools {

void SetColor(cairo_t* _cr, const Rgb& _c) { cairo_set_source_rgba(_cr, _c.r, _c.g, _c.b, _c.a); }

// Paints the colour in an offscreen group and erases the moved shape from it, so what is left is a
// crescent on the side away from the move. Moving by (-9, -12), up and left, leaves the lower
// right. The group is painted opaque and the alpha applied once at the end, which keeps the
// crescent even.
void FillCrescent(cairo_t* _cr, const PathFn& _shape, double _dx, double _dy, const Rgb& _color) {
  cairo_save(_cr);
  cairo_new_path(_cr);
  _shape(_cr);
  cairo_clip(_cr);
  cairo_push_group(_cr);
  SetColor(_cr, _color.WithAlpha(1));
  cairo_paint(_cr);
  cairo_set_operator(_cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_translate(_cr, _dx, _dy);
  cairo_new_path(_cr);
  _shape(_cr);
  cairo_fill(_cr);
  cairo_pop_group_to_source(_cr);
  cairo_paint_with_alpha(_cr, _color.a);
  cairo_restore(_cr);
}

namespace {

// The shape as flat polygons, each turned the same way round, so that overlapping pieces (a leg and a
// hip, two petals) fill as one union under the non-zero rule instead of cancelling out.
PathFn Unified(cairo_t* _cr, const PathFn& _shape) {
  cairo_new_path(_cr);
  _shape(_cr);
  cairo_path_t* flat = cairo_copy_path_flat(_cr);
  cairo_new_path(_cr);
  auto polys = std::make_shared<std::vector<std::vector<Pt>>>();
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    auto& d = flat->data[i];
    // Cairo puts a move-to after a close, so a closed piece is followed by a polygon of one point.
    // The size test in the returned builder drops those.
    if (d.header.type == CAIRO_PATH_MOVE_TO) polys->push_back({});
    if ((d.header.type == CAIRO_PATH_MOVE_TO || d.header.type == CAIRO_PATH_LINE_TO) && !polys->empty())
      polys->back().push_back({flat->data[i + 1].point.x, flat->data[i + 1].point.y});
  }
  cairo_path_destroy(flat);
  for (auto& poly : *polys) {
    // Twice the signed area: its sign tells which way the polygon winds, and negative ones are
    // reversed.
    double area = 0;
    for (size_t k = 0; k < poly.size(); ++k) {
      auto& a = poly[k];
      auto& b = poly[(k + 1) % poly.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(poly.begin(), poly.end());
  }
  return [polys](cairo_t* cr) {
    for (auto& poly : *polys)
      if (poly.size() > 2) path::Polygon(cr, poly);
  };
}

}  // namespace

void Paint(cairo_t* _cr, const PathFn& _rawShape, const Look& _look) {
  cairo_save(_cr);
  PathFn _shape = Unified(_cr, _rawShape);
  if (_look.HasOutline) {
    // Stroked under the fill at twice the width: only the outer half shows, so seams between the
    // overlapping pieces of one shape disappear.
    _shape(_cr);
    // A translucent fill gets an equally translucent derived outline; an explicit outline colour
    // keeps its own alpha.
    SetColor(_cr, _look.OutlineColor.r < 0 ? _look.Fill.Outline().WithAlpha(_look.Fill.a) : _look.OutlineColor);
    cairo_set_line_width(_cr, _look.OutlineWidth * 2);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(_cr);
  }
  cairo_new_path(_cr);
  _shape(_cr);
  SetColor(_cr, _look.Fill);
  cairo_fill(_cr);
  if (_look.Pattern) {
    cairo_save(_cr);
    cairo_new_path(_cr);
    _shape(_cr);
    cairo_clip(_cr);
    cairo_new_path(_cr);
    _look.Pattern(_cr);
    cairo_restore(_cr);
  }
  if (_look.HasShade) FillCrescent(_cr, _shape, _look.ShadeX, _look.ShadeY, _look.Fill.Shade().WithAlpha(_look.ShadeAlpha * _look.Fill.a));
  if (_look.HasHighlight)
    FillCrescent(_cr, _shape, _look.HighlightX, _look.HighlightY, Rgb{1, 1, 1, _look.HighlightAlpha * _look.Fill.a});
  cairo_new_path(_cr);
  cairo_restore(_cr);
}

void StrokeLine(cairo_t* _cr, const PathFn& _line, const Rgb& _color, double _width) {
  cairo_save(_cr);
  cairo_new_path(_cr);
  _line(_cr);
  SetColor(_cr, _color);
  cairo_set_line_width(_cr, _width);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(_cr);
  cairo_restore(_cr);
}

}  // namespace tools
