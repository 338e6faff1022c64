// Fusta: skirts, waist down: short tutus to long tiered skirts, petal hems for the fairies and tail fins
// for the mermaids. On cold days (the snow holiday, autumn) a skirt comes with warm tights.
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

using namespace garment;
using K = SkirtKind;

constexpr Skirt S(K _kind, double _hem, double _halfWidth) { return {_kind, 700, _hem, _halfWidth}; }

constexpr ShapeChoice<Skirt> SKIRTS{
    {S(K::Tutu, 910, 200), S(K::Bubble, 920, 168), S(K::Flared, 950, 185)},
    {S(K::Wrap, 960, 170), S(K::Tiered, 1080, 190), S(K::ALine, 900, 160)},
    // The ball: every skirt is a gown to the floor.
    {S(K::Ballgown, 1330, 270), S(K::Tiered, 1330, 230), S(K::Flared, 1320, 240)},
    {S(K::ALine, 990, 160), S(K::Pleated, 980, 165), S(K::Flared, 960, 180)},
    {S(K::Flared, 980, 185), S(K::Tiered, 1040, 190), S(K::ALine, 960, 165)},
    {S(K::Pencil, 900, 112), S(K::Tutu, 900, 195), S(K::Wrap, 940, 160)},
    // Candy Pop: cupcake pleats, tutus and bubbles.
    {S(K::Cupcake, 900, 175), S(K::Tutu, 910, 200), S(K::Bubble, 920, 168), S(K::Cupcake, 940, 190), S(K::Flared, 950, 185),
     S(K::Tiered, 1000, 185), S(K::Tutu, 930, 210), S(K::Bubble, 900, 160), S(K::ALine, 930, 165)},
    // Mermaid Lagoon: fishtails and wave hems.
    {S(K::Fishtail, 1330, 175), S(K::Wrap, 980, 170), S(K::Fishtail, 1290, 160), S(K::Tiered, 1060, 190), S(K::Hanky, 1000, 190),
     S(K::Mermaid, 1250, 180), S(K::Fishtail, 1320, 190), S(K::Flared, 980, 185), S(K::Hanky, 1040, 200)},
    // Fairy Forest: petals and leaves.
    {S(K::Petal, 960, 200), S(K::Leafy, 1000, 200), S(K::Tutu, 940, 205), S(K::Petal, 1060, 210), S(K::Leafy, 1180, 220),
     S(K::Hanky, 1020, 200), S(K::Petal, 920, 190), S(K::Leafy, 960, 195), S(K::Tiered, 1100, 200)},
    // Starry Night: handkerchief points like stars, and long skirts.
    {S(K::Hanky, 1020, 200), S(K::Ballgown, 1300, 250), S(K::ALine, 960, 165), S(K::Pencil, 980, 116), S(K::Mermaid, 1260, 180),
     S(K::Flared, 980, 190), S(K::Hanky, 1100, 210), S(K::Tiered, 1200, 210), S(K::Bubble, 930, 168)},
    // Rainbow Fun: tiers of colour and twirly skirts.
    {S(K::Tiered, 1000, 190), S(K::Tutu, 910, 200), S(K::Cupcake, 920, 180), S(K::Flared, 960, 185), S(K::Tiered, 1080, 200),
     S(K::Bubble, 920, 168), S(K::Wrap, 960, 170), S(K::Pleated, 960, 165), S(K::Tutu, 960, 210)},
    // Autumn Cozy: plaid pleats and wool skirts.
    {S(K::Pleated, 980, 165), S(K::ALine, 1000, 160), S(K::Wrap, 1000, 170), S(K::Pleated, 1040, 170), S(K::Pencil, 1000, 118),
     S(K::Tiered, 1120, 190), S(K::ALine, 1180, 185), S(K::Flared, 980, 180), S(K::Pleated, 940, 160)}};

Skirt SkirtFor(const ItemLook& _look) { return SKIRTS.For(_look.Of->Kind, _look.Slot); }

// Snow and autumn skirts come with tights; long skirts hide the legs anyway.
bool WithTights(const ItemLook& _look, const Skirt& _s) {
  return (_look.Of->Kind == Mood::Winter || _look.Of->Kind == Mood::Autumn) && _s.HemY < 1150;
}

class SkirtArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {110, 660, 580, 800}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Skirt s = SkirtFor(_look);
    Rgb main = _look.Colors.Main;
    if (WithTights(_look, s)) {
      Rgb legs = _look.Slot % 3 == 0 ? Rgb::Hex("#F6F1EA") : _look.Colors.Accent;
      if (legs.Luma() > 0.9 && main.Luma() > 0.9) legs = _look.Colors.Accent;
      Tights(_cr, 760, legs, {PatternKind::Knit, legs.Darker(0.1), legs, 1});
    }
    if (s.Kind == SkirtKind::Tutu) {
      Skirt under = s;
      under.HemY += 14;
      under.HemHalfWidth += 8;
      Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, under); }, Look::Of(_look.Colors.Second).Line(3));
    }
    Look fabric = Look::Of(main).With(_look.Slot % 3 == 2 ? nullptr : _look.Fabric.Fn());
    if (s.Kind == SkirtKind::Fishtail) fabric.Pattern = Pattern{PatternKind::Scales, main.Lighter(0.3), {}, 1}.Fn();
    Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, s); }, fabric);
    SkirtDetails(_cr, s, main);
    Belt(_cr, 706, 20, _look.Slot % 2 ? _look.Colors.Accent : main.Darker(0.1), _look.Of->Kind == Mood::Rock);
    if (_look.Slot % 3 == 2 && s.Kind != SkirtKind::Petal && s.Kind != SkirtKind::Leafy)
      DrawMotif(_cr, _look.Mark, 400 + s.HemHalfWidth * 0.45, (s.TopY + s.HemY) * 0.5 + 40, 56, _look.Colors.Accent);
  }
  int ParticleSpot(const ItemLook& _look) const override { return SkirtFor(_look).HemY > 1050 ? 1 : 0; }
  ItemTraits Traits(const ItemLook& _look) const override { return {SkirtFor(_look).HemY >= 1250, false}; }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {190, 680, 420, 300}, 1, SaltOf("Fusta")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeSkirtArt() { return std::make_unique<SkirtArt>(); }

}  // namespace tools
