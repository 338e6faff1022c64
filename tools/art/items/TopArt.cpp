// Bluza: blouses, T-shirts and sweaters. They end below the waist, over a skirt's or trousers' waistband.
// The mermaids wear shell tops, the fairies petal tops, autumn its turtlenecks.
#include <cmath>

#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

using namespace garment;

// A cut is used twice in Draw: first to set the bodice and sleeves, then to pick the trim. Tank,
// Sweater and Turtleneck have no case in the second switch and end at its default.
enum class Cut { Tee, Blouse, Tank, Peplum, Sweater, BandTee, Ruffle, ShellTop, PetalTop, Turtleneck, Sailor };
using C = Cut;

// The first six rows hold three cuts, the last six hold nine. A row may repeat a cut: the sixth
// has BandTee twice.
constexpr ShapeChoice<Cut> CUTS{
    {C::Peplum, C::Tee, C::Ruffle},
    {C::Tank, C::Ruffle, C::Tee},
    {C::Blouse, C::Ruffle, C::Peplum},
    {C::Sweater, C::Turtleneck, C::Blouse},
    {C::Blouse, C::Peplum, C::Tank},
    {C::BandTee, C::Tank, C::BandTee},
    {C::Ruffle, C::Tee, C::Peplum, C::Tank, C::Sweater, C::Sailor, C::Ruffle, C::Tee, C::Peplum},
    {C::ShellTop, C::Sailor, C::Tank, C::ShellTop, C::Tee, C::Ruffle, C::ShellTop, C::Blouse, C::Peplum},
    {C::PetalTop, C::Ruffle, C::PetalTop, C::Tank, C::Blouse, C::PetalTop, C::Peplum, C::Tee, C::Ruffle},
    {C::Blouse, C::Tee, C::Turtleneck, C::Peplum, C::Tank, C::Sweater, C::Ruffle, C::Tee, C::Blouse},
    {C::Tee, C::Peplum, C::Sweater, C::Ruffle, C::Tank, C::Tee, C::Sailor, C::Peplum, C::BandTee},
    {C::Turtleneck, C::Blouse, C::Sweater, C::Turtleneck, C::Peplum, C::Sweater, C::Blouse, C::Turtleneck, C::Tee}};

class TopArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {120, 400, 560, 520}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Cut cut = CUTS.For(_look.Of->Kind, _look.Slot);
    Bodice b;
    b.HemY = 775;
    // The hem of 775 and the short sleeves are set before the switch, so a case states only what
    // differs. Tee changes nothing, and Sailor changes just the neckline and its depth.
    SleeveKind sleeves = SleeveKind::Short;
    switch (cut) {
      case Cut::Tee: break;
      case Cut::BandTee: b.HemY = 790; break;
      case Cut::Blouse: sleeves = SleeveKind::Long; b.Neckline = Neck::V; b.NeckDepth = 40; break;
      case Cut::Tank: sleeves = SleeveKind::None; b.Strap = 22; b.Neckline = Neck::Round; b.NeckDepth = 44; break;
      case Cut::Peplum: sleeves = SleeveKind::Cap; b.HemFlare = 34; b.Neckline = Neck::Square; b.NeckDepth = 30; break;
      case Cut::Sweater: sleeves = SleeveKind::Long; b.Neckline = Neck::Round; b.NeckDepth = 20; b.Ease = 14; b.HemY = 790; break;
      case Cut::Turtleneck: sleeves = SleeveKind::Long; b.Neckline = Neck::High; b.Ease = 14; b.HemY = 790; break;
      case Cut::Ruffle: sleeves = SleeveKind::Puff; b.Neckline = Neck::Boat; break;
      case Cut::ShellTop: sleeves = SleeveKind::None; b.Neckline = Neck::Sweetheart; b.Strap = 14; b.HemY = 745; b.Ease = 8; break;
      case Cut::PetalTop:
        sleeves = SleeveKind::None;
        b.Neckline = Neck::Sweetheart;
        b.Strap = 16;
        b.HemY = 740;
        b.HemPoints = 3;
        b.HemDepth = 24;
        break;
      case Cut::Sailor: b.Neckline = Neck::V; b.NeckDepth = 50; break;
    }
    Rgb main = _look.Colors.Main;
    bool knit = cut == Cut::Sweater || cut == Cut::Turtleneck;
    // BandTee and Sailor stay plain. The other cuts lose the theme's fabric when the slot leaves 1
    // after division by 3: slots 1, 4 and 7 are plain, while 0, 2 and 3 are patterned.
    bool patterned = cut != Cut::BandTee && cut != Cut::Sailor && _look.Slot % 3 != 1;
    Look fabric = Look::Of(main).With(patterned ? _look.Fabric.Fn() : nullptr);
    // Knits and the shell top replace the pattern chosen above, so they keep their own texture
    // even at slot 1. These lines must follow the one that builds fabric.
    if (knit) fabric.Pattern = Pattern{PatternKind::Knit, main.Darker(0.12), main, 1}.Fn();
    if (cut == Cut::ShellTop) fabric.Pattern = Pattern{PatternKind::Scales, main.Lighter(0.3), {}, 0.8}.Fn();
    // The sleeves go down first, so the bodice painted next covers the place where they join. Both
    // use one fabric, which keeps colour and pattern the same.
    Paint(_cr, [&](cairo_t* cr) { SleevePath(cr, sleeves, 0, knit ? 12 : 8); }, fabric);
    Paint(_cr, [&](cairo_t* cr) { BodicePath(cr, b); }, fabric);
    if (knit) {
      // Ribbed cuffs and hem.
      Frill(_cr, 400 - 110, 400 + 110, b.HemY - 2, 0, main.Darker(0.1));
      for (int side : {-1, 1}) {
        Pt e = SleeveEnd(sleeves, side);
        Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, e.x, e.y - 8, 30, 12); }, Look::Of(main.Darker(0.1)).Line(3));
      }
      if (cut == Cut::Turtleneck) {
        // The rolled collar, ribbed.
        Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, 356, 432, 88, 46, 18); },
              Look::Of(main.Darker(0.06)).With(Pattern{PatternKind::Knit, main.Darker(0.18), main, 0.6}.Fn()));
      }
    }
    switch (cut) {
      case Cut::Blouse:
        Collar(_cr, _look.Colors.Second, true);
        Buttons(_cr, 400, 560, 740, 4, _look.Colors.Accent);
        break;
      case Cut::Ruffle: Frill(_cr, 400 - 120, 400 + 120, 500, 14, _look.Colors.Second); break;
      case Cut::Peplum: Belt(_cr, 712, 14, _look.Colors.Accent, false); break;
      case Cut::Tee:
      case Cut::BandTee: {
        // The print on the chest: the theme's motif, big for a band shirt.
        double size = cut == Cut::BandTee ? 110 : 70;
        // The disc is painted before the motif, or it would hide the print.
        if (cut == Cut::BandTee)
          Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, 400, 610, 66); }, Look::Of(_look.Colors.Second).Flat().Line(3));
        DrawMotif(_cr, _look.Mark, 400, 610, size, _look.Colors.Accent);
        break;
      }
      case Cut::ShellTop: {
        // Two scallop shells along the neckline and a string of pearls beneath.
        ShellCups(_cr, _look.Colors.Accent.Luma() > 0.85 ? Rgb::Hex("#FFB3C7") : _look.Colors.Accent);
        for (int i = 0; i < 9; ++i) {
          Look pearl = Look::Of(Rgb::Hex("#FBF7F2")).Line(1.5);
          pearl.ShadeX = -1.5;
          pearl.ShadeY = -2;
          // t runs from 0 to 1 over the nine pearls. The ends sit at (340, 588) and (460, 588),
          // and the middle one, i = 4, hangs lowest at (400, 600). Centres are 15 apart in x and a
          // pearl is 12 wide, so they do not overlap.
          double t = i / 8.0;
          Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, 340 + t * 120, 588 + std::sin(t * 3.14159) * 12, 6); }, pearl);
        }
        break;
      }
      case Cut::PetalTop:
        PetalSleeves(_cr, main.Lighter(0.15), _look.Colors.Second);
        DrawMotif(_cr, Motif::Flower, 400, 532, 34, _look.Colors.Accent);
        break;
      case Cut::Sailor: {
        // A square sailor collar with two stripes and a bow.
        Rgb collar = _look.Colors.Second.Luma() > 0.9 ? Rgb::Hex("#FFFFFF") : _look.Colors.Second;
        for (int side : {-1, 1}) {
          // This is the left half, with its lowest point on x = 400. The right half is the same
          // path mirrored about that axis, so an edit here changes both.
          auto piece = [&](cairo_t* cr) { path::Polygon(cr, {{400, 590}, {400 - 40, 476}, {400 - 98, 492}, {400 - 92, 560}}); };
          Paint(_cr, side < 0 ? PathFn(piece) : path::Mirrored(piece, 400), Look::Of(collar).Flat().Line(3));
          StrokeLine(_cr, [&](cairo_t* cr) {
            double s = side;
            // For side -1 the first stripe runs from (402, 576) to (320, 550). Its start lies 2
            // past the centre, so the stripes of the two sides cross there. The second stripe runs
            // 14 higher.
            cairo_move_to(cr, 400 + s * -2, 576);
            cairo_line_to(cr, 400 + s * 80, 550);
            cairo_move_to(cr, 400 + s * -6, 562);
            cairo_line_to(cr, 400 + s * 76, 536);
          }, _look.Colors.Accent, 3.5);
        }
        // Painted last, the bow covers the collar's tip at (400, 590) and the crossing of the
        // stripes.
        Paint(_cr, [](cairo_t* cr) { path::Bow(cr, 400, 596, 60); }, Look::Of(_look.Colors.Accent).Line(3));
        break;
      }
      default:
        break;
    }
  }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {190, 440, 420, 400}, 2, SaltOf("Bluza")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeTopArt() { return std::make_unique<TopArt>(); }

}  // namespace tools
