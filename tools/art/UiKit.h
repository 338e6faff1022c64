#pragma once
// Building blocks of the interface art: glossy cards and round plates, coins, a padlock, faces for the
// emoticons and the character's portrait. All in pixel space of the picture being drawn.
#include <cairo.h>

#include "tools/art/Rgb.h"

namespace tools::ui {

// A rounded card with a vertical gradient, a soft darker rim and a shine on the upper half.
void Card(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r, const Rgb& _top, const Rgb& _bottom, double _rim = 6);
// A round plate (button face).
void Plate(cairo_t* _cr, double _cx, double _cy, double _r, const Rgb& _top, const Rgb& _bottom, double _rim = 6);
void Coin(cairo_t* _cr, double _cx, double _cy, double _r, bool _heart);
void Padlock(cairo_t* _cr, double _cx, double _cy, double _size);
// _kind 1..5; _positive picks happy or worried faces.
void Emoticon(cairo_t* _cr, double _cx, double _cy, double _r, bool _positive, int _kind);
// The head of model _model (tools/art/Body.h) with the default hair and face, centred, fitting in _size.
void Portrait(cairo_t* _cr, double _cx, double _cy, double _size, int _model);
// White rounded glyph strokes for icons.
void GlyphStroke(cairo_t* _cr, double _width);

}  // namespace tools::ui
