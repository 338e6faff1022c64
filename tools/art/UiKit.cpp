/*
 * Paints interface pieces straight onto the caller's cairo context, back to front, because each
 * later fill hides what lies under it: shadow, dark outline, coloured face, then shine or symbol.
 * Coins, padlocks and emoticons measure their parts as fractions of one radius or size, so they
 * scale as a whole, while cards and plates take a separate rim width that does not grow with them.
 * The portrait instead shifts and scales the context, then lets the character's own art draw in
 * its unit space.
 */
#include "tools/art/UiKit.h"

#include <cmath>

#include "tools/art/Body.h"
#include "tools/art/CategoryArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"

namespace tools::ui {

namespace {
// Cairo's y axis points down, so angles between 0 and PI bend below the centre (smiles) and those
// between PI and 2 * PI above it (the padlock's shackle, the winking eye).
constexpr double PI = 3.14159265358979;

// Leaves a vertical gradient as the context's source, for the fill that follows. Beyond _y0 and
// _y1 the end colours simply continue, so a shape may cover less or more than that span.
void Gradient(cairo_t* _cr, double _y0, double _y1, const Rgb& _a, const Rgb& _b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, _y0, 0, _y1);
  cairo_pattern_add_color_stop_rgba(g, 0, _a.r, _a.g, _a.b, _a.a);
  cairo_pattern_add_color_stop_rgba(g, 1, _b.r, _b.g, _b.b, _b.a);
  cairo_set_source(_cr, g);
  // This drops only the local reference; the context took its own in cairo_set_source, so the
  // gradient lives on until the source is replaced.
  cairo_pattern_destroy(g);
}
}  // namespace

// Changes the pen only: no colour is set and nothing is saved, so width, caps and joins stay in
// force until the caller changes or restores them.
void GlyphStroke(cairo_t* _cr, double _width) {
  cairo_set_line_width(_cr, _width);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
}

// The whole card, shadow included, stays within _h. With _h = 100 and _rim = 6 the outline covers
// 0 to 94, the face 6 to 88 and the shadow ends at 100, which leaves 6 of rim under the face and 6
// of shadow under that. _h must be above 3 * _rim and _w above 4.4 * _rim, or the inner sizes turn
// zero or negative.
void Card(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r, const Rgb& _top, const Rgb& _bottom, double _rim) {
  cairo_save(_cr);
  // A drop shadow under the card keeps it off the background.
  path::RoundRect(_cr, _x + 2, _y + _rim * 1.2, _w - 4, _h - _rim * 1.2, _r);
  SetColor(_cr, _bottom.Outline().WithAlpha(0.35));
  cairo_fill(_cr);
  path::RoundRect(_cr, _x, _y, _w, _h - _rim, _r);
  SetColor(_cr, _bottom.Outline());
  cairo_fill(_cr);
  // The corner radius shrinks with the inset to keep the rim even round the corners; the floor of
  // 2 stops it from reaching zero or below when the rim is as wide as the radius.
  path::RoundRect(_cr, _x + _rim, _y + _rim, _w - 2 * _rim, _h - 3 * _rim, std::max(2.0, _r - _rim));
  Gradient(_cr, _y, _y + _h, _top, _bottom);
  cairo_fill(_cr);
  // Shine.
  path::RoundRect(_cr, _x + _rim * 2.2, _y + _rim * 1.8, _w - 4.4 * _rim, (_h - 3 * _rim) * 0.42, std::max(2.0, _r - 2 * _rim));
  // The gradient starts above the shine and ends below it, so neither end value is fully reached:
  // with _h = 100 and _rim = 6 the opacity runs from about 0.36 at its top to 0.09 at its bottom.
  Gradient(_cr, _y, _y + _h * 0.5, Rgb{1, 1, 1, 0.45}, Rgb{1, 1, 1, 0.05});
  cairo_fill(_cr);
  cairo_restore(_cr);
}

// The shadow reaches 0.6 * _rim below the radius, so leave room for it. The face is both smaller
// than the outline and moved up, which makes the rim thicker below: with _r = 50 and _rim = 6 it
// is 2.4 wide at the top and 6 at the bottom.
void Plate(cairo_t* _cr, double _cx, double _cy, double _r, const Rgb& _top, const Rgb& _bottom, double _rim) {
  cairo_save(_cr);
  path::Circle(_cr, _cx, _cy + _rim * 0.6, _r);
  SetColor(_cr, _bottom.Outline().WithAlpha(0.4));
  cairo_fill(_cr);
  path::Circle(_cr, _cx, _cy, _r - _rim * 0.3);
  SetColor(_cr, _bottom.Outline());
  cairo_fill(_cr);
  path::Circle(_cr, _cx, _cy - _rim * 0.3, _r - _rim);
  Gradient(_cr, _cy - _r, _cy + _r, _top, _bottom);
  cairo_fill(_cr);
  path::Ellipse(_cr, _cx, _cy - _r * 0.45, _r * 0.62, _r * 0.34);
  Gradient(_cr, _cy - _r, _cy - _r * 0.1, Rgb{1, 1, 1, 0.5}, Rgb{1, 1, 1, 0.05});
  cairo_fill(_cr);
  cairo_restore(_cr);
}

void Coin(cairo_t* _cr, double _cx, double _cy, double _r, bool _heart) {
  Rgb gold = Rgb::Hex("#FFC933"), deep = Rgb::Hex("#E89B0C");
  cairo_save(_cr);
  path::Circle(_cr, _cx, _cy + _r * 0.08, _r);
  SetColor(_cr, deep.Darker(0.25));
  cairo_fill(_cr);
  path::Circle(_cr, _cx, _cy, _r * 0.94);
  Gradient(_cr, _cy - _r, _cy + _r, gold.Lighter(0.3), deep);
  cairo_fill(_cr);
  path::Circle(_cr, _cx, _cy, _r * 0.72);
  SetColor(_cr, deep);
  // A stroke straddles its path, so this ring covers 0.68 to 0.76 of the radius, inside the coin's
  // 0.94 edge.
  cairo_set_line_width(_cr, _r * 0.08);
  cairo_stroke(_cr);
  if (_heart) path::Heart(_cr, _cx, _cy + _r * 0.04, _r * 0.8);
  else path::SoftStar(_cr, _cx, _cy + _r * 0.05, _r * 0.5, _r * 0.23, 5);
  SetColor(_cr, Rgb::Hex("#FFF3B0"));
  // Preserving the path lets the stroke below outline the same heart or star; a plain fill would
  // clear it and leave nothing to stroke.
  cairo_fill_preserve(_cr);
  SetColor(_cr, deep);
  cairo_set_line_width(_cr, _r * 0.06);
  cairo_stroke(_cr);
  path::Ellipse(_cr, _cx - _r * 0.35, _cy - _r * 0.45, _r * 0.2, _r * 0.12);
  SetColor(_cr, Rgb{1, 1, 1, 0.7});
  cairo_fill(_cr);
  cairo_restore(_cr);
}

void Padlock(cairo_t* _cr, double _cx, double _cy, double _s) {
  cairo_save(_cr);
  // Starts the arc without a line from a point left over in the caller's path.
  cairo_new_sub_path(_cr);
  // The upper half circle ends at _cy - 0.1 * _s, just under the body's top edge at _cy - 0.12 *
  // _s, so the body has to be painted afterwards to hide the ends.
  cairo_arc(_cr, _cx, _cy - _s * 0.1, _s * 0.28, PI, 2 * PI);
  SetColor(_cr, Rgb::Hex("#8C8CA6"));
  cairo_set_line_width(_cr, _s * 0.12);
  cairo_stroke(_cr);
  cairo_restore(_cr);
  Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, _cx - _s * 0.42, _cy - _s * 0.12, _s * 0.84, _s * 0.62, _s * 0.12); },
        Look::Of(Rgb::Hex("#FFC933")).Line(_s * 0.04));
  SetColor(_cr, Rgb::Hex("#8A5A00"));
  path::Circle(_cr, _cx, _cy + _s * 0.12, _s * 0.08);
  cairo_fill(_cr);
  // The slot starts at 0.14 * _s, above the circle's lower edge at 0.20 * _s, so the two fills
  // merge into one keyhole.
  cairo_rectangle(_cr, _cx - _s * 0.03, _cy + _s * 0.14, _s * 0.06, _s * 0.16);
  cairo_fill(_cr);
}

// Paints the face first, then eyes and mouth by kind. Kinds 1 to 4 have their own case; 5 and any
// other number land in the default, so an unexpected value still gives a complete face.
void Emoticon(cairo_t* _cr, double _cx, double _cy, double _r, bool _positive, int _kind) {
  Rgb face = _positive ? Rgb::Hex("#FFD43B") : Rgb::Hex("#FFC078");
  Look look = Look::Of(face).Line(_r * 0.07);
  look.ShadeX = -_r * 0.12;
  look.ShadeY = -_r * 0.14;
  Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, _cx, _cy, _r); }, look);
  Rgb ink = Rgb::Hex("#5A3A1A");
  // Both eyes share one fill. A negative _dy lifts them, which turns the gaze upwards.
  auto dotEyes = [&](double _dy) {
    SetColor(_cr, ink);
    path::Ellipse(_cr, _cx - _r * 0.33, _cy - _r * 0.18 + _dy, _r * 0.1, _r * 0.14);
    path::Ellipse(_cr, _cx + _r * 0.33, _cy - _r * 0.18 + _dy, _r * 0.1, _r * 0.14);
    cairo_fill(_cr);
  };
  auto stroke = [&](const std::function<void(cairo_t*)>& _fn, double _w) { StrokeLine(_cr, _fn, ink, _r * _w); };
  if (_positive) {
    switch (_kind) {
      case 1:  // smile
        dotEyes(0);
        // From 36 to 144 degrees the arc passes through the lowest point, so the corners turn up.
        // At _r = 100 they sit about 31 below the centre and the middle 50 below it.
        stroke([&](cairo_t* cr) { cairo_arc(cr, _cx, _cy + _r * 0.05, _r * 0.45, 0.2 * PI, 0.8 * PI); }, 0.1);
        break;
      case 2:  // big grin
        dotEyes(0);
        Paint(_cr, [&](cairo_t* cr) {
          cairo_move_to(cr, _cx - _r * 0.5, _cy + _r * 0.12);
          cairo_curve_to(cr, _cx - _r * 0.4, _cy + _r * 0.75, _cx + _r * 0.4, _cy + _r * 0.75, _cx + _r * 0.5, _cy + _r * 0.12);
          cairo_close_path(cr);
        }, Look::Of(Rgb::Hex("#E8505B")).Line(_r * 0.05));
        break;
      case 3:  // heart eyes
        for (int s : {-1, 1}) DrawMotif(_cr, Motif::Heart, _cx + s * _r * 0.34, _cy - _r * 0.16, _r * 0.42, Rgb::Hex("#FF4F7B"));
        stroke([&](cairo_t* cr) { cairo_arc(cr, _cx, _cy + _r * 0.1, _r * 0.38, 0.2 * PI, 0.8 * PI); }, 0.1);
        break;
      case 4:  // star eyes
        for (int s : {-1, 1}) DrawMotif(_cr, Motif::Star, _cx + s * _r * 0.34, _cy - _r * 0.16, _r * 0.44, Rgb::Hex("#FF9F1C"));
        stroke([&](cairo_t* cr) { cairo_arc(cr, _cx, _cy + _r * 0.1, _r * 0.38, 0.2 * PI, 0.8 * PI); }, 0.1);
        break;
      default:  // wink
        SetColor(_cr, ink);
        path::Ellipse(_cr, _cx - _r * 0.33, _cy - _r * 0.18, _r * 0.1, _r * 0.14);
        cairo_fill(_cr);
        stroke([&](cairo_t* cr) { cairo_arc(cr, _cx + _r * 0.33, _cy - _r * 0.1, _r * 0.14, 1.1 * PI, 1.9 * PI); }, 0.09);
        stroke([&](cairo_t* cr) { cairo_arc(cr, _cx, _cy + _r * 0.05, _r * 0.45, 0.2 * PI, 0.8 * PI); }, 0.1);
        break;
    }
    // Cheeks come after the switch, so every happy face gets them and no worried one does; the
    // partial opacity lets the face colour through.
    SetColor(_cr, Rgb::Hex("#FF7F9F").WithAlpha(0.55));
    path::Ellipse(_cr, _cx - _r * 0.58, _cy + _r * 0.22, _r * 0.16, _r * 0.1);
    path::Ellipse(_cr, _cx + _r * 0.58, _cy + _r * 0.22, _r * 0.16, _r * 0.1);
    cairo_fill(_cr);
  } else {
    // Gentle "hmm" faces: thinking, not sad; a child should not feel scolded.
    switch (_kind) {
      case 1:  // hmm, flat mouth
        dotEyes(0);
        stroke([&](cairo_t* cr) { cairo_move_to(cr, _cx - _r * 0.3, _cy + _r * 0.38); cairo_line_to(cr, _cx + _r * 0.3, _cy + _r * 0.32); }, 0.1);
        break;
      case 2:  // oops, small o
        dotEyes(-_r * 0.04);
        stroke([&](cairo_t* cr) { path::Circle(cr, _cx, _cy + _r * 0.38, _r * 0.13); }, 0.09);
        break;
      case 3:  // wavy unsure mouth
        dotEyes(0);
        stroke([&](cairo_t* cr) {
          cairo_move_to(cr, _cx - _r * 0.36, _cy + _r * 0.38);
          cairo_curve_to(cr, _cx - _r * 0.2, _cy + _r * 0.24, _cx - _r * 0.05, _cy + _r * 0.5, _cx + _r * 0.1, _cy + _r * 0.36);
          // Continues from the end of the first curve at 0.1 * _r, so the wave is a single
          // unbroken stroke.
          cairo_curve_to(cr, _cx + _r * 0.2, _cy + _r * 0.28, _cx + _r * 0.3, _cy + _r * 0.34, _cx + _r * 0.36, _cy + _r * 0.38);
        }, 0.09);
        break;
      case 4:  // thinking: eyes up, hand at chin
        dotEyes(-_r * 0.08);
        stroke([&](cairo_t* cr) { cairo_move_to(cr, _cx - _r * 0.2, _cy + _r * 0.36); cairo_line_to(cr, _cx + _r * 0.25, _cy + _r * 0.36); }, 0.1);
        Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, _cx + _r * 0.45, _cy + _r * 0.62, _r * 0.24, _r * 0.17); }, Look::Of(face.Darker(0.06)).Line(_r * 0.05));
        break;
      default:  // sweat drop, small smile
        dotEyes(0);
        stroke([&](cairo_t* cr) { cairo_arc(cr, _cx, _cy + _r * 0.2, _r * 0.25, 0.25 * PI, 0.75 * PI); }, 0.09);
        Paint(_cr, [&](cairo_t* cr) { path::Drop(cr, _cx + _r * 0.62, _cy - _r * 0.42, _r * 0.13); }, Look::Of(Rgb::Hex("#7FD8FF")).Line(_r * 0.04));
        break;
    }
  }
}

void Portrait(cairo_t* _cr, double _cx, double _cy, double _size, int _model) {
  // The head spans about 100..460 in unit space with the hair; scale that into _size.
  double k = _size / 470;
  cairo_save(_cr);
  cairo_translate(_cr, _cx, _cy);
  cairo_scale(_cr, k, k);
  // Transforms apply to points in reverse order: this shift comes first and puts unit point (400,
  // 270) at (_cx, _cy). With _size = 235, k is 0.5, so a point 170 above that centre is drawn 85
  // above _cy.
  cairo_translate(_cr, -400, -270);
  // Hair behind, head, face defaults, hair in front.
  body::DrawHeadOnly(_cr, body::ModelOf(_model));
  DrawFaceDefaults(_cr);
  // When no hair art is found the head is still drawn, just without hair.
  if (auto* hair = FindCategoryArt("Coafura")) hair->DrawDefault(_cr);
  cairo_restore(_cr);
}

}  // namespace tools::ui
