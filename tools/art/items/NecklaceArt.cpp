// Colier: necklaces, chokers, garlands and (for the snow) scarves, round the base of the neck.
#include <cmath>

#include "tools/art/Body.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

enum class Kind { Pendant, Pearls, Choker, Beads, Lei, Scarf, Shells, Locket };

using K = Kind;

// Rows are matched by position to the fields of ShapeChoice: Party, Beach, Royal, Winter, Garden
// and Rock with three entries, then Candy to Autumn with nine. A row left short still compiles and
// is filled up with Pendant, the enumerator of value 0.
constexpr ShapeChoice<Kind> KINDS{
    {K::Beads, K::Locket, K::Pendant},
    {K::Lei, K::Shells, K::Beads},
    {K::Pearls, K::Pendant, K::Pearls},
    {K::Scarf, K::Scarf, K::Pendant},
    {K::Lei, K::Locket, K::Beads},
    {K::Choker, K::Pendant, K::Choker},
    {K::Beads, K::Locket, K::Pearls, K::Pendant, K::Beads, K::Choker, K::Locket, K::Beads, K::Pearls},
    {K::Shells, K::Pearls, K::Pendant, K::Shells, K::Beads, K::Lei, K::Pearls, K::Shells, K::Locket},
    {K::Lei, K::Pendant, K::Beads, K::Locket, K::Lei, K::Pearls, K::Pendant, K::Beads, K::Lei},
    {K::Pendant, K::Choker, K::Pearls, K::Pendant, K::Locket, K::Beads, K::Choker, K::Pendant, K::Pearls},
    {K::Beads, K::Pendant, K::Lei, K::Beads, K::Locket, K::Choker, K::Beads, K::Pearls, K::Pendant},
    {K::Scarf, K::Pendant, K::Scarf, K::Locket, K::Beads, K::Scarf, K::Pearls, K::Pendant, K::Scarf}};

// The slot wraps at the row's length: slot 4 is entry 1 in Winter, a Scarf, but entry 4 in Candy,
// Beads. It must not be negative, or the index runs out of the row.
Kind KindFor(const ItemLook& _look) { return KINDS.For(_look.Of->Kind, _look.Slot); }

// A point on the necklace's curve round the neck base, t from 0 (left) to 1 (right).
Pt OnCurve(double _t, double _drop) {
  // The angle runs from pi down to 0 and y grows downwards, so this is the lower half of an
  // ellipse: t 0 gives (348, 478), 0.5 gives (400, 478 + _drop), 1 gives (452, 478).
  double a = 3.14159 * (1 - _t);
  return {400 + std::cos(a) * 52, 478 + std::sin(a) * _drop};
}

class NecklaceArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {260, 420, 280, 390}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Kind kind = KindFor(_look);
    Rgb main = _look.Colors.Main, accent = _look.Colors.Accent;
    switch (kind) {
      case Kind::Pendant:
      case Kind::Locket: {
        // The chain starts and ends where OnCurve does and is lowest at (400, 524.5), so the motif
        // at y 548 or 550 hangs from its middle.
        StrokeLine(_cr, [](cairo_t* cr) {
          cairo_move_to(cr, 348, 478);
          cairo_curve_to(cr, 356, 540, 444, 540, 452, 478);
        }, Rgb::Hex("#E0B23C"), 4);
        // A very pale accent gives way to the main colour, so that the motif still shows.
        if (kind == Kind::Locket) DrawMotif(_cr, Motif::Heart, 400, 548, 38, accent.Luma() > 0.8 ? main : accent);
        else DrawMotif(_cr, _look.Mark, 400, 550, 40, accent.Luma() > 0.8 ? main : accent);
        break;
      }
      case Kind::Pearls:
      case Kind::Beads:
        for (int row = 0; row < (kind == Kind::Pearls ? 2 : 1); ++row) {
          // Pearls get rows of 11 and 13 with drops of 52 and 70, beads one row of 11. Dividing by
          // n - 1 puts the first and last bead exactly on the ends of the curve.
          int n = 11 + row * 2;
          for (int i = 0; i < n; ++i) {
            Pt p = OnCurve(double(i) / (n - 1), 52 + row * 18);
            Rgb c = kind == Kind::Pearls ? Rgb::Hex("#FBF7F2") : (i % 3 == 0 ? main : i % 3 == 1 ? accent : _look.Colors.Second);
            Look bead = Look::Of(c).Line(2);
            bead.ShadeX = -2;
            bead.ShadeY = -3;
            Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, p.x, p.y, kind == Kind::Pearls ? 8 : 10); }, bead);
          }
        }
        break;
      case Kind::Choker:
        // Black velvet at the concert, the theme's colour elsewhere.
        Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, 364, 452, 72, 20, 8); }, Look::Of(_look.Of->Kind == Mood::Rock ? Rgb::Hex("#1E1E26") : main).Line(2.5));
        // Studs centred at x 380, 397, 414 and 431. The .0 matters: an int computed from k would
        // be a narrowing error inside the braces.
        for (int k = 0; k < 4; ++k)
          Paint(_cr, [&](cairo_t* cr) { path::Polygon(cr, {{374.0 + k * 17, 462}, {380.0 + k * 17, 454}, {386.0 + k * 17, 462}, {380.0 + k * 17, 470}}); },
                Look::Of(Rgb::Hex("#D9D9E3")).Line(1.5));
        // The main colour is used only at the concert and only when it is not dark; in the other
        // cases the accent is.
        DrawMotif(_cr, _look.Mark, 400, 488, 26, _look.Of->Kind != Mood::Rock || main.Luma() < 0.3 ? accent : main);
        break;
      case Kind::Lei:
        for (int i = 0; i < 12; ++i) {
          Pt p = OnCurve(i / 11.0, 70);
          DrawMotif(_cr, Motif::Flower, p.x, p.y, 30, i % 2 ? main : accent);
        }
        break;
      case Kind::Shells:
        StrokeLine(_cr, [](cairo_t* cr) {
          cairo_move_to(cr, 348, 478);
          cairo_curve_to(cr, 356, 540, 444, 540, 452, 478);
        }, Rgb::Hex("#C98B4E"), 3);
        // Starts at 1 and stops at 5 of 6, which leaves the ends of the cord bare. The middle
        // shell, i = 3, lands at (400, 544), below the cord's lowest point.
        for (int i = 1; i < 6; ++i) {
          Pt p = OnCurve(i / 6.0, 60);
          DrawMotif(_cr, Motif::Shell, p.x, p.y + 6, 24, i % 2 ? Rgb::Hex("#FFD9C7") : main);
        }
        break;
      case Kind::Scarf: {
        Look knit = Look::Of(main).With(Pattern{PatternKind::Stripes, _look.Colors.Second, {}, 0.8}.Fn());
        Paint(_cr, [](cairo_t* cr) {
          path::Smooth(cr, {{400, 440}, {450, 448}, {466, 490}, {420, 520}, {380, 520}, {334, 490}, {350, 448}}, 0.9);
        }, knit);
        // The hanging end comes after the wrap so that it lies over it, and the fringe comes last,
        // starting on the cloth and running 34 units down.
        Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{420, 500}, {452, 506}, {460, 700}, {430, 740}, {414, 700}}, 0.7); }, knit);
        for (int k = 0; k < 4; ++k)
          StrokeLine(_cr, [&](cairo_t* cr) {
            cairo_move_to(cr, 420.0 + k * 10, 726 - k * 2);
            cairo_line_to(cr, 418.0 + k * 10, 760 - k * 2);
          }, main.Darker(0.2), 4);
        break;
      }
    }
  }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {325, 440, 150, 150}, 7, SaltOf("Colier")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeNecklaceArt() { return std::make_unique<NecklaceArt>(); }

}  // namespace tools
