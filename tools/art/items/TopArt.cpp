// Bluza: blouses, T-shirts and sweaters. They end below the waist, over a skirt's or trousers' waistband.
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

using namespace garment;

enum class Cut { Tee, Blouse, Tank, Peplum, Sweater, BandTee, Ruffle };

constexpr ShapeChoice<Cut, 7> CUTS{
    {Cut::Peplum, Cut::Tee, Cut::Ruffle},
    {Cut::Tank, Cut::Ruffle, Cut::Tee},
    {Cut::Blouse, Cut::Ruffle, Cut::Peplum},
    {Cut::Sweater, Cut::Sweater, Cut::Blouse},
    {Cut::Blouse, Cut::Peplum, Cut::Tank},
    {Cut::BandTee, Cut::Tank, Cut::BandTee},
    {Cut::Tee, Cut::Blouse, Cut::Peplum, Cut::Tank, Cut::Ruffle, Cut::Sweater, Cut::BandTee}};

Cut CutFor(Mood _mood, int _slot) {
  if (auto shape = CUTS.ForEvent(_mood, _slot)) return *shape;
  const auto& GENERAL = CUTS.General;
  switch (_mood) {
    case Mood::Autumn: return _slot % 2 ? Cut::Sweater : GENERAL[size_t(_slot) % 7];
    default: return GENERAL[size_t(_slot) % 7];
  }
}

class TopArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {120, 400, 560, 520}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Cut cut = CutFor(_look.Of->Kind, _look.Slot);
    Bodice b;
    b.HemY = 775;
    SleeveKind sleeves = SleeveKind::Short;
    switch (cut) {
      case Cut::Tee: break;
      case Cut::BandTee: b.HemY = 790; break;
      case Cut::Blouse: sleeves = SleeveKind::Long; b.Neckline = Neck::V; b.NeckDepth = 40; break;
      case Cut::Tank: sleeves = SleeveKind::None; b.Strap = 22; b.Neckline = Neck::Round; b.NeckDepth = 44; break;
      case Cut::Peplum: sleeves = SleeveKind::Cap; b.HemFlare = 34; b.Neckline = Neck::Square; b.NeckDepth = 30; break;
      case Cut::Sweater: sleeves = SleeveKind::Long; b.Neckline = Neck::High; b.Ease = 14; b.HemY = 790; break;
      case Cut::Ruffle: sleeves = SleeveKind::Puff; b.Neckline = Neck::Boat; break;
    }
    Rgb main = _look.Colors.Main;
    bool patterned = cut != Cut::BandTee && _look.Slot % 3 != 1;
    Look fabric = Look::Of(main).With(patterned ? _look.Fabric.Fn() : nullptr);
    if (cut == Cut::Sweater) fabric.Pattern = Pattern{PatternKind::Knit, main.Darker(0.12), main, 1}.Fn();
    Paint(_cr, [&](cairo_t* cr) { SleevePath(cr, sleeves, 0, cut == Cut::Sweater ? 12 : 8); }, fabric);
    Paint(_cr, [&](cairo_t* cr) { BodicePath(cr, b); }, fabric);
    if (cut == Cut::Sweater) {
      // Ribbed cuffs and hem.
      Frill(_cr, 400 - 110, 400 + 110, b.HemY - 2, 0, main.Darker(0.1));
      for (int side : {-1, 1}) {
        Pt e = SleeveEnd(sleeves, side);
        Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, e.x, e.y - 8, 30, 12); }, Look::Of(main.Darker(0.1)).Line(3));
      }
    }
    if (cut == Cut::Blouse) {
      Collar(_cr, _look.Colors.Second, true);
      Buttons(_cr, 400, 560, 740, 4, _look.Colors.Accent);
    }
    if (cut == Cut::Ruffle) Frill(_cr, 400 - 120, 400 + 120, 500, 14, _look.Colors.Second);
    if (cut == Cut::Peplum) Belt(_cr, 712, 14, _look.Colors.Accent, false);
    if (cut == Cut::Tee || cut == Cut::BandTee) {
      // The print on the chest: the theme's motif, big for a band shirt.
      double size = cut == Cut::BandTee ? 110 : 70;
      if (cut == Cut::BandTee)
        Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, 400, 610, 66); }, Look::Of(_look.Colors.Second).Flat().Line(3));
      DrawMotif(_cr, _look.Mark, 400, 610, size, _look.Colors.Accent);
    }
  }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {190, 440, 420, 400}, 2, SaltOf("Bluza")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeTopArt() { return std::make_unique<TopArt>(); }

}  // namespace tools
