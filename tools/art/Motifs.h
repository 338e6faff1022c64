#pragma once
// Small themed pictures (a heart, a shell, a snowflake...) used as appliqués, prints, face paint, stamps
// and icons. Drawn centred on (_cx, _cy), _size across, in the house style.
#include <cairo.h>

#include "tools/art/Theme.h"

namespace tools {

void DrawMotif(cairo_t* _cr, Motif _motif, double _cx, double _cy, double _size, const Rgb& _color);
// A sparkle glint: four thin rays.
void DrawGlint(cairo_t* _cr, double _cx, double _cy, double _size, const Rgb& _color);

}  // namespace tools
