// Fusta: skirts, waist down: short tutus to long tiered skirts.
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

using namespace garment;

constexpr ShapeChoice<Skirt, 9> SKIRTS{
    {{{SkirtKind::Tutu, 700, 910, 200}, {SkirtKind::Bubble, 700, 920, 168}, {SkirtKind::Flared, 700, 950, 185}}},
    {{{SkirtKind::Wrap, 700, 960, 170}, {SkirtKind::Tiered, 700, 1080, 190}, {SkirtKind::ALine, 700, 900, 160}}},
    {{{SkirtKind::Ballgown, 700, 1320, 260}, {SkirtKind::Tiered, 700, 1250, 220}, {SkirtKind::Flared, 700, 1200, 230}}},
    {{{SkirtKind::ALine, 700, 990, 160}, {SkirtKind::Pencil, 700, 1000, 118}, {SkirtKind::Flared, 700, 960, 180}}},
    {{{SkirtKind::Flared, 700, 980, 185}, {SkirtKind::Tiered, 700, 1040, 190}, {SkirtKind::ALine, 700, 960, 165}}},
    {{{SkirtKind::Pencil, 700, 900, 112}, {SkirtKind::Tutu, 700, 900, 195}, {SkirtKind::Wrap, 700, 940, 160}}},
    {{{SkirtKind::Tutu, 700, 910, 200}, {SkirtKind::ALine, 700, 960, 165}, {SkirtKind::Tiered, 700, 1060, 190}, {SkirtKind::Flared, 700, 960, 185}, {SkirtKind::Pencil, 700, 980, 116}, {SkirtKind::Bubble, 700, 930, 168}, {SkirtKind::Wrap, 700, 960, 170}, {SkirtKind::Ballgown, 700, 1250, 230}, {SkirtKind::Mermaid, 700, 1250, 180}}}};

Skirt SkirtFor(Mood _mood, int _slot) {
  if (auto shape = SKIRTS.ForEvent(_mood, _slot)) return *shape;
  const auto& GENERAL = SKIRTS.General;
  return GENERAL[size_t(_slot + int(_mood)) % 9];
}

class SkirtArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {110, 660, 580, 720}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Skirt s = SkirtFor(_look.Of->Kind, _look.Slot);
    Rgb main = _look.Colors.Main;
    if (s.Kind == SkirtKind::Tutu) {
      Skirt under = s;
      under.HemY += 14;
      under.HemHalfWidth += 8;
      Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, under); }, Look::Of(_look.Colors.Second).Line(3));
    }
    Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, s); }, Look::Of(main).With(_look.Slot % 3 == 2 ? nullptr : _look.Fabric.Fn()));
    SkirtDetails(_cr, s, main);
    Belt(_cr, 706, 20, _look.Slot % 2 ? _look.Colors.Accent : main.Darker(0.1), _look.Of->Kind == Mood::Rock);
    if (_look.Slot % 3 == 2) DrawMotif(_cr, _look.Mark, 400 + s.HemHalfWidth * 0.45, (s.TopY + s.HemY) * 0.5 + 40, 56, _look.Colors.Accent);
  }
  int ParticleSpot(const ItemLook& _look) const override { return SkirtFor(_look.Of->Kind, _look.Slot).HemY > 1050 ? 1 : 0; }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {190, 680, 420, 300}, 1, SaltOf("Fusta")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeSkirtArt() { return std::make_unique<SkirtArt>(); }

}  // namespace tools
