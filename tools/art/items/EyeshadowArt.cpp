// Fard: eyeshadow on the lids, in the colours of the theme; the lash line is drawn again on top.
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

// Paints eyeshadow on both lids and finishes with the lash line, so that the colour never covers
// it. DrawShadow clips to the lid for the gradient, the second tone and the glitter, then lifts
// the clip for the wing, which reaches past the lid. EyeshadowArt::Draw chooses the kind from a
// table of nine, lets two moods override it, and derives colours and height from the look.
enum class Shadow { Soft, TwoTone, Glitter, Wing, Rainbow };

void DrawShadow(cairo_t* _cr, Shadow _kind, const Rgb& _a, const Rgb& _b, double _height) {
  for (int side : {-1, 1}) {
    Pt c = side < 0 ? body::EYE_L : body::EYE_R;
    cairo_save(_cr);
    makeup::LidPath(_cr, side, _height);
    cairo_clip(_cr);
    // Strongest along the lash line, fading up to the crease.
    cairo_pattern_t* g = cairo_pattern_create_linear(c.x, c.y - 36, c.x, c.y - 50 - _height);
    // Five stops at 0, 0.25, 0.5, 0.75 and 1 run from red at the lashes to violet at the crease,
    // while opacity falls from 0.9 to 0.58.
    if (_kind == Shadow::Rainbow) {
      static const char* BANDS[] = {"#FF6B6B", "#FFD43B", "#69DB7C", "#4DABF7", "#9775FA"};
      for (int i = 0; i < 5; ++i) {
        Rgb band = Rgb::Hex(BANDS[i]);
        cairo_pattern_add_color_stop_rgba(g, i / 4.0, band.r, band.g, band.b, 0.9 - i * 0.08);
      }
    } else {
      cairo_pattern_add_color_stop_rgba(g, 0, _a.r, _a.g, _a.b, 0.95);
      cairo_pattern_add_color_stop_rgba(g, 1, _a.r, _a.g, _a.b, 0.35);
    }
    cairo_set_source(_cr, g);
    // Fills the whole clip. Cairo extends a gradient's end colours by default, so the lid below
    // the first stop gets the full lash-line tone.
    cairo_paint(_cr);
    cairo_pattern_destroy(g);
    if (_kind == Shadow::TwoTone) {
      // The outer corner in the second colour.
      makeup::SoftSpot(_cr, c.x - 34 * (side < 0 ? 1 : -1), c.y - 34, 30, 26, _b, 0.9);
    }
    if (_kind == Shadow::Glitter) {
      for (int k = 0; k < 14; ++k) {
        // The remainders scatter the glints without a random source, so each render is the same.
        // For k = 3, 111 % 80 gives 31 and an offset of -9; the sign then mirrors it for the other
        // eye.
        double x = c.x + (-40 + (k * 37) % 80) * (side < 0 ? 1 : -1);
        // The height must keep this divisor above zero. At height 28 it is 38, so k = 3 lands 69
        // units above the eye centre.
        double y = c.y - 38 - (k * 23) % int(10 + _height);
        DrawGlint(_cr, x, y, 6 + k % 3 * 2, Rgb{1, 1, 1, 0.9});
      }
    }
    cairo_restore(_cr);
    if (_kind == Shadow::Wing) {
      double s = side < 0 ? 1 : -1;
      SetColor(_cr, Rgb::Hex("#1F1412"));
      path::Polygon(_cr, {{c.x - 30 * s, c.y - 30}, {c.x - 64 * s, c.y - 30}, {c.x - 40 * s, c.y - 10}});
      cairo_fill(_cr);
    }
    body::DrawLidLine(_cr, side);
  }
}

class EyeshadowArt : public CategoryArt {
 public:
  UnitBox Region() const override { return makeup::EYES_REGION; }
  UnitBox ThumbView() const override { return makeup::EYE_VIEW; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    static const Shadow KINDS[] = {Shadow::Soft, Shadow::TwoTone, Shadow::Glitter, Shadow::Soft, Shadow::TwoTone,
                                   Shadow::Glitter, Shadow::Wing, Shadow::Rainbow, Shadow::TwoTone};
    Shadow kind = KINDS[size_t(_look.Slot % 9)];
    // Only slot 2 itself changes from glitter to a wing; slot 11, which shares its table entry,
    // stays glitter.
    if (_look.Of->Kind == Mood::Rock && _look.Slot == 2) kind = Shadow::Wing;
    // Comes on top of the table, so the Rainbow mood has bands at slots 0, 3, 6 and 7 of the first
    // nine.
    if (_look.Of->Kind == Mood::Rainbow && _look.Slot % 3 == 0) kind = Shadow::Rainbow;
    Rgb a = _look.Colors.Main, b = _look.Colors.Accent;
    // A nearly white main colour would hardly show on the lid, so the accent stands in.
    if (a.Luma() > 0.9) a = _look.Colors.Accent;
    // Heights cycle through 16, 22 and 28; slot 4 gives 22.
    DrawShadow(_cr, kind, a, b, 16 + _look.Slot % 3 * 6);
  }
  void DrawIcon(cairo_t* _cr) const override {
    // A palette with four pans.
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, 10, 22, 80, 58, 14); }, Look::Of(Rgb::Hex("#F3E6FF")).Line(3));
    const char* PANS[] = {"#FF7FB5", "#8E7CFF", "#4DD4C6", "#FFC94D"};
    // The remainder picks the column and the quotient the row: pans at x 29 and 71, y 38 and 64,
    // centred on the palette.
    for (int i = 0; i < 4; ++i)
      Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, 29 + (i % 2) * 42, 38 + (i / 2) * 26, 11); }, Look::Of(Rgb::Hex(PANS[i])).Line(2));
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeEyeshadowArt() { return std::make_unique<EyeshadowArt>(); }

}  // namespace tools
