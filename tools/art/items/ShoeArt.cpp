// Pantofi: shoes and boots, built on the feet of the base body and, for boots, the lower legs.
#include "tools/art/Body.h"
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

// The switch in Draw names only FlipFlops and Sandals; a new kind falls into its default branch as
// a closed shoe, and counts as a boot only once it is added to the boot test there.
enum class Kind { Sneakers, Sandals, MaryJanes, FlipFlops, AnkleBoots, KneeBoots, SnowBoots, CombatBoots, Flats, RidingBoots, Ballet };
using K = Kind;

// Rows go by position, in the field order of ShapeChoice: six of three entries, then six of nine.
// Missing entries would silently become Sneakers, the enumerator of value 0.
constexpr ShapeChoice<Kind> KINDS{
    {K::MaryJanes, K::Sneakers, K::Flats},
    {K::FlipFlops, K::Sandals, K::Flats},
    {K::Flats, K::MaryJanes, K::Ballet},
    {K::SnowBoots, K::KneeBoots, K::AnkleBoots},
    {K::Sandals, K::KneeBoots, K::MaryJanes},
    {K::CombatBoots, K::KneeBoots, K::Sneakers},
    {K::MaryJanes, K::Sneakers, K::Sandals, K::Flats, K::Ballet, K::AnkleBoots, K::MaryJanes, K::Sneakers, K::FlipFlops},
    {K::Sandals, K::FlipFlops, K::Ballet, K::Flats, K::Sandals, K::Sneakers, K::FlipFlops, K::MaryJanes, K::Ballet},
    {K::Ballet, K::Flats, K::MaryJanes, K::Ballet, K::Sandals, K::AnkleBoots, K::Flats, K::Ballet, K::Sneakers},
    {K::AnkleBoots, K::MaryJanes, K::KneeBoots, K::Flats, K::Sneakers, K::Ballet, K::AnkleBoots, K::MaryJanes, K::KneeBoots},
    {K::Sneakers, K::MaryJanes, K::Sandals, K::KneeBoots, K::Flats, K::Sneakers, K::AnkleBoots, K::FlipFlops, K::MaryJanes},
    // Autumn Cozy: boots, every pair.
    {K::AnkleBoots, K::RidingBoots, K::KneeBoots, K::AnkleBoots, K::RidingBoots, K::CombatBoots, K::KneeBoots, K::AnkleBoots,
     K::RidingBoots}};

// Draw and ParticleSpot both ask here, so they agree on the shape. Slot 4 is entry 1 at the
// concert, KneeBoots, and entry 4 in Night, Sneakers.
Kind KindFor(const ItemLook& _look) { return KINDS.For(_look.Of->Kind, _look.Slot); }

// Shapes are written once, for the foot at the viewer's left (_side -1), and mirrored for the
// other. The points come in by value, so the caller's list is not changed.
std::vector<Pt> Side(std::vector<Pt> _p, int _side) {
  if (_side > 0)
    for (auto& p : _p) p = body::M(p);
  return _p;
}

// The shoe around a foot: a little larger than the foot, toe to the outside.
void ShoePath(cairo_t* _cr, int _side, double _top) {
  // Only the two ankle points follow _top. At 1396 the opening is almost level with the fixed
  // point at 1398, a low shoe; at 1372 the shoe climbs the ankle.
  path::Smooth(_cr, Side({{334, _top}, {372, _top + 2}, {380, 1410}, {374, 1442}, {334, 1450}, {302, 1444}, {298, 1424},
                          {318, 1398}},
                         _side),
               1.0);
}

void SolePath(cairo_t* _cr, int _side, double _thick) {
  // _thick pushes only the lower edge down; the upper edge stays at about 1434, inside the shoe,
  // so that no gap opens between them.
  path::Smooth(_cr, Side({{300, 1436}, {376, 1432}, {378, 1444 + _thick}, {332, 1452 + _thick}, {298, 1448 + _thick}}, _side), 0.8);
}

// A boot shaft up the lower leg to _topY.
void ShaftPath(cairo_t* _cr, int _side, double _topY, double _ease) {
  auto spine = body::LegSpine(_side);
  auto widths = body::LegWidths();
  std::vector<Pt> s;
  std::vector<double> w;
  for (size_t i = 0; i < spine.size(); ++i) {
    // Keeps the points from 150 above the top downwards, with their widths in step: a top of 1130
    // keeps y 980 and below. At least one point must remain, since front() and back() need one.
    if (spine[i].y < _topY - 150) continue;
    s.push_back(spine[i]);
    w.push_back(widths[i] + _ease);
  }
  // A first point above the wanted top is pulled down to it, so the shaft does not start higher
  // than asked.
  if (s.front().y < _topY) {
    s.front().y = _topY;
  }
  // Ends the shaft at 1400, inside the shoe, whose top is at 1372 for boots, so the two overlap.
  s.back().y = 1400;
  path::Limb(_cr, s, w);
}

class ShoeArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {250, 1060, 300, 430}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Kind kind = KindFor(_look);
    Rgb main = _look.Colors.Main;
    // Black boots belong to the rock concert; elsewhere boots take the theme's colour, and pale leather
    // turns to a warm brown.
    if (kind == Kind::CombatBoots && _look.Of->Kind == Mood::Rock) main = Rgb::Hex("#24232B");
    bool boot = kind == Kind::AnkleBoots || kind == Kind::KneeBoots || kind == Kind::SnowBoots || kind == Kind::CombatBoots ||
                kind == Kind::RidingBoots;
    // Has to come before look and sole are made, since both take their colour from main. Snow
    // boots are exempt and may stay white.
    if (boot && kind != Kind::SnowBoots && main.Luma() > 0.82) main = Rgb::Hex("#9A6440");
    Look look = Look::Of(main).Line(3.5);
    Look sole = Look::Of(kind == Kind::Sneakers ? Rgb::Hex("#FFFFFF") : main.Darker(0.35)).Line(3);
    for (int side : {-1, 1}) {
      switch (kind) {
        case Kind::FlipFlops:
        case Kind::Sandals:
          Paint(_cr, [&](cairo_t* cr) { SolePath(cr, side, 6); }, Look::Of(kind == Kind::Sandals ? Rgb::Hex("#C98B4E") : main).Line(3));
          // Sandals get two straps, flip-flops one that dips to (338, 1418), where the motif is
          // then set; 462 is 338 mirrored about x 400.
          StrokeLine(_cr, [&](cairo_t* cr) {
            auto p = Side({{322, 1400}, {338, 1418}, {360, 1398}}, side);
            path::SmoothOpen(cr, p);
            if (kind == Kind::Sandals) {
              auto q = Side({{316, 1380}, {340, 1392}, {366, 1380}}, side);
              path::SmoothOpen(cr, q);
            }
          }, main.Darker(kind == Kind::Sandals ? 0 : 0.2), 9);
          if (kind == Kind::FlipFlops) DrawMotif(_cr, _look.Mark, side < 0 ? 338 : 462, 1416, 22, _look.Colors.Accent);
          break;
        default: {
          // Low shoes open at 1396; sneakers and boots reach 1372.
          double top = kind == Kind::Flats || kind == Kind::MaryJanes || kind == Kind::Ballet ? 1396 : 1372;
          if (boot) {
            // A smaller y is a taller boot. The last value, 1280, serves ankle and combat boots.
            double shaftTop = kind == Kind::KneeBoots ? 1130 : kind == Kind::RidingBoots ? 1120 : kind == Kind::SnowBoots ? 1250 : 1280;
            // Shaft and shoe go into one path and are painted together. The fabric pattern is kept
            // for knee boots in odd slots: Garden's slot 1 has it, Night's slots 2 and 8 are
            // plain.
            Paint(_cr, [&](cairo_t* cr) {
              ShaftPath(cr, side, shaftTop, kind == Kind::SnowBoots ? 14 : 7);
              ShoePath(cr, side, top);
            }, look.With(kind == Kind::KneeBoots && _look.Slot % 2 ? _look.Fabric.Fn() : nullptr));
            if (kind == Kind::SnowBoots) {
              auto leg = body::LegSpine(side);
              // The white trim is painted after the shaft to cover its top edge. Here and below,
              // the leg spine must have at least five points, as leg[2], leg[3] and leg[4] are
              // read.
              Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, leg[3].x + (side < 0 ? 2 : -2), shaftTop, 46, 20); }, Look::Of(Rgb::Hex("#FFFFFF")).Line(3));
            }
            if (kind == Kind::RidingBoots) {
              // A turned-down cuff and a buckled strap at the ankle.
              auto leg = body::LegSpine(side);
              Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, leg[2].x - 40, shaftTop - 6, 80, 34, 12); },
                    Look::Of(_look.Colors.Second.Luma() > 0.85 ? main.Lighter(0.3) : _look.Colors.Second).Line(3));
              Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, leg[4].x - 34, 1352, 68, 14, 5); }, Look::Of(main.Darker(0.3)).Line(2));
              // RoundRect takes the left edge, so the mirror of +8 with a width of 14 is -22: the
              // buckle covers +8 to +22 on one leg and -22 to -8 on the other.
              Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, leg[4].x + (side < 0 ? 8 : -22), 1349, 14, 20, 3); }, Look::Of(Rgb::Hex("#F2C94C")).Line(2));
            }
          } else {
            Paint(_cr, [&](cairo_t* cr) { ShoePath(cr, side, top); }, look);
          }
          // Painted after the upper so that the sole covers its lower edge. Thickness 14 brings
          // the lowest point to 1466, thickness 4 to 1456.
          Paint(_cr, [&](cairo_t* cr) { SolePath(cr, side, kind == Kind::CombatBoots ? 14 : kind == Kind::Sneakers ? 10 : 4); }, sole);
          if (kind == Kind::Sneakers || kind == Kind::CombatBoots) {
            StrokeLine(_cr, [&](cairo_t* cr) {
              // Rungs climb 20 at a time from 1392; the fourth, on combat boots only, is at 1332
              // on the shaft.
              for (int k = 0; k < (kind == Kind::CombatBoots ? 4 : 3); ++k) {
                auto p = Side({{326, 1392.0 - k * 20}, {354, 1398.0 - k * 20}}, side);
                cairo_move_to(cr, p[0].x, p[0].y);
                cairo_line_to(cr, p[1].x, p[1].y);
              }
            }, Rgb::Hex("#FFFFFF"), 4);
          }
          if (kind == Kind::MaryJanes) {
            StrokeLine(_cr, [&](cairo_t* cr) {
              auto p = Side({{316, 1398}, {340, 1388}, {370, 1398}}, side);
              path::SmoothOpen(cr, p);
            }, main.Darker(0.25), 7);
          }
          // Comes after the strap, so the bow of a Mary Jane sits on top of it.
          if (kind == Kind::Flats || kind == Kind::MaryJanes)
            Paint(_cr, [&](cairo_t* cr) { path::Bow(cr, side < 0 ? 334 : 466, 1416, 30); }, Look::Of(_look.Colors.Accent).Line(2));
          if (kind == Kind::Ballet) {
            // Satin ribbons crossed up the ankle, tied in a bow.
            auto leg = body::LegSpine(side);
            Rgb ribbon = _look.Colors.Accent;
            // Two zigzags that mirror each other about the leg's centre, so they cross three times
            // on the way up and need no Side(). The bow at 1288 then hides their ends at 1290.
            StrokeLine(_cr, [&](cairo_t* cr) {
              double x = leg[4].x;
              cairo_move_to(cr, x - 22, 1396);
              cairo_line_to(cr, x + 24, 1350);
              cairo_line_to(cr, x - 26, 1318);
              cairo_line_to(cr, x + 26, 1290);
              cairo_move_to(cr, x + 22, 1396);
              cairo_line_to(cr, x - 24, 1350);
              cairo_line_to(cr, x + 26, 1318);
              cairo_line_to(cr, x - 26, 1290);
            }, ribbon, 6);
            Paint(_cr, [&](cairo_t* cr) { path::Bow(cr, leg[4].x, 1288, 34); }, Look::Of(ribbon).Line(2));
          }
          if (kind == Kind::CombatBoots)
            for (int k = 0; k < 3; ++k) {
              // A single point still goes through Side, which keeps the studs on the outer side of
              // both boots, at y 1300, 1322 and 1344.
              auto p = Side({{312, 1300.0 + k * 22}}, side);
              Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, p[0].x, p[0].y, 5); }, Look::Of(Rgb::Hex("#D9D9E3")).Line(1.5));
            }
          break;
        }
      }
    }
  }
  // Gives 1 for the kinds whose shaft starts at 1250 or higher. Ankle and combat boots, at 1280,
  // count with the low shoes; keep this in step with shaftTop in Draw.
  int ParticleSpot(const ItemLook& _look) const override {
    Kind kind = KindFor(_look);
    return kind == Kind::KneeBoots || kind == Kind::SnowBoots || kind == Kind::RidingBoots ? 1 : 0;
  }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {275, 1170, 250, 290}, 16, SaltOf("Pantofi")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeShoeArt() { return std::make_unique<ShoeArt>(); }

}  // namespace tools
