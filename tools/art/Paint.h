#pragma once
// The house style in one call: a flat fill, an optional pattern clipped to the shape, one shade (a
// crescent on the lower right), one highlight (a thin crescent on the upper left) and a soft outline.
#include <cairo.h>

#include <functional>

#include "tools/art/Path.h"
#include "tools/art/Rgb.h"

namespace tools {

struct Look {
  Rgb Fill;
  std::function<void(cairo_t*)> Pattern;  // drawn inside the shape, over the fill
  double ShadeX = -9, ShadeY = -12;       // the shade is where the shape moved by this does not reach
  double HighlightX = 5, HighlightY = 6;
  double ShadeAlpha = 0.5;
  double HighlightAlpha = 0.35;
  double OutlineWidth = 4;
  bool HasOutline = true;
  bool HasShade = true;
  bool HasHighlight = true;
  Rgb OutlineColor{-1, 0, 0, 1};  // r < 0: derived from the fill

  static Look Of(const Rgb& _fill) { return Look{_fill}; }
  Look& With(std::function<void(cairo_t*)> _pattern) { Pattern = std::move(_pattern); return *this; }
  Look& Flat() { HasShade = HasHighlight = false; return *this; }
  Look& NoOutline() { HasOutline = false; return *this; }
  Look& Line(double _width) { OutlineWidth = _width; return *this; }
};

void SetColor(cairo_t* _cr, const Rgb& _c);
void Paint(cairo_t* _cr, const PathFn& _shape, const Look& _look);
// A stroked line in the outline style (seams, creases, lashes).
void StrokeLine(cairo_t* _cr, const PathFn& _line, const Rgb& _color, double _width);
// Fills the region of _shape left uncovered by _shape moved by (_dx, _dy), inside _shape.
void FillCrescent(cairo_t* _cr, const PathFn& _shape, double _dx, double _dy, const Rgb& _color);

}  // namespace tools
