// Gene: lashes and mascara. Lashes grow out of the lash line, longer towards the outer corner.
#include <cmath>

#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

// Draws both eyes' lashes as single curved strokes fanned along the upper lid, with optional lower
// lashes and motifs on the tips. Draw derives length, count, colour and extras from the slot and
// hands them to DrawLashes, which works out the left eye and flips x for the right. The count must
// be at least 2, since the spacing divides by one less than it; Draw passes 4 to 6.
void DrawLashes(cairo_t* _cr, double _length, int _count, const Rgb& _color, bool _lower, bool _tips, Motif _tip,
                const Rgb& _tipColor) {
  for (int side : {-1, 1}) {
    Pt c = side < 0 ? body::EYE_L : body::EYE_R;
    double s = side < 0 ? 1 : -1;
    body::DrawLidLine(_cr, side, 9);
    for (int i = 0; i < _count; ++i) {
      // Along the outer two thirds of the upper lid, from the middle towards the outer corner.
      double t = double(i) / (_count - 1);
      // Since y grows downwards, -1.35 points almost straight up, and the last lash at -2.6 points
      // out and slightly up.
      double a = -1.35 - t * 1.25;  // angle of the lid normal, pointing up and out
      double px = c.x + std::cos(a) * 40 * s * 0.95 - 4 * s, py = c.y + 2 + std::sin(a) * 42;
      // Lashes grow from 0.7 to 1.2 of the base length, so 14 gives 9.8 to 16.8.
      double len = _length * (0.7 + 0.5 * t);
      double ex = px + std::cos(a - 0.25) * len * s, ey = py + std::sin(a - 0.25) * len;
      StrokeLine(_cr, [&](cairo_t* cr) {
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px + (ex - px) * 0.3, py + (ey - py) * 0.6, ex - 3 * s, ey + 2, ex, ey);
      }, _color, 4);
      if (_tips && i % 2 == 1) DrawMotif(_cr, _tip, ex, ey, 12, _tipColor);
    }
    if (_lower) {
      for (int i = 0; i < 4; ++i) {
        // Each step outwards also rises by 2, following the curve of the lower lid.
        double x = c.x - (8 + i * 9) * s, y = c.y + 34 - i * 2;
        StrokeLine(_cr, [&](cairo_t* cr) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x - 4 * s, y + 9);
        }, _color, 2.5);
      }
    }
  }
}

class LashArt : public CategoryArt {
 public:
  UnitBox Region() const override { return makeup::EYES_REGION; }
  UnitBox ThumbView() const override { return makeup::EYE_VIEW; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    int slot = _look.Slot;
    Rgb color = slot % 3 == 0 ? Rgb::Hex("#1F1412") : _look.Colors.Main.Darker(0.25);
    // A pale colour would not read as a lash, so the darkened accent replaces it.
    if (color.Luma() > 0.6) color = _look.Colors.Accent.Darker(0.3);
    // Slot 5, for example, gets length 19, six lashes, a lower row and decorated tips.
    double length = 14 + (slot % 4) * 5;
    int count = 4 + slot % 3;
    DrawLashes(_cr, length, count, color, slot % 2 == 1, slot % 3 == 2, _look.Mark, _look.Colors.Accent);
  }
  void DrawIcon(cairo_t* _cr) const override {
    // A mascara wand.
    cairo_save(_cr);
    cairo_translate(_cr, 50, 50);
    cairo_rotate(_cr, -0.75);
    // The handle, rod and brush overlap by 2 units along the wand's own axis, so no gaps show
    // between them.
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, -40, -10, 42, 20, 8); }, Look::Of(Rgb::Hex("#FF6FAE")).Line(3));
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, 0, -3, 22, 6, 3); }, Look::Of(Rgb::Hex("#C9C9D6")).Line(2));
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, 20, -9, 26, 18, 8); }, Look::Of(Rgb::Hex("#2B2233")).Line(2.5));
    cairo_restore(_cr);
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeLashArt() { return std::make_unique<LashArt>(); }

}  // namespace tools
