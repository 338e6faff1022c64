// Poseta: bags carried in the character's right hand (the viewer's left): the handle loops over the hand.
#include "tools/art/Body.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

// Clutch, Muff and Guitar are finished in Draw's first switch, the others in its second. A shape
// added to neither would come out as a bare handle.
enum class Kind { Round, Tote, Heart, Star, Basket, Straw, Clutch, Flap, Guitar, Muff };

using K = Kind;

// Looked up by mood and slot, so the position of an entry decides which item gets which bag.
constexpr ShapeChoice<Kind> KINDS{
    {K::Heart, K::Round, K::Star},
    {K::Straw, K::Tote, K::Round},
    {K::Clutch, K::Round, K::Flap},
    {K::Muff, K::Flap, K::Round},
    {K::Basket, K::Tote, K::Heart},
    {K::Guitar, K::Star, K::Flap},
    {K::Heart, K::Round, K::Star, K::Tote, K::Clutch, K::Heart, K::Round, K::Flap, K::Star},
    {K::Round, K::Straw, K::Clutch, K::Tote, K::Star, K::Round, K::Flap, K::Heart, K::Straw},
    {K::Basket, K::Heart, K::Round, K::Flap, K::Star, K::Basket, K::Clutch, K::Round, K::Tote},
    {K::Star, K::Clutch, K::Round, K::Flap, K::Star, K::Heart, K::Clutch, K::Round, K::Tote},
    {K::Star, K::Heart, K::Tote, K::Round, K::Flap, K::Heart, K::Clutch, K::Star, K::Basket},
    {K::Flap, K::Basket, K::Tote, K::Muff, K::Flap, K::Round, K::Tote, K::Basket, K::Clutch}};

Kind KindFor(const ItemLook& _look) { return KINDS.For(_look.Of->Kind, _look.Slot); }

class BagArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {110, 800, 250, 330}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Kind kind = KindFor(_look);
    // Every coordinate below is relative to this hand point, so the bag follows if the hand is
    // moved.
    Pt h = body::HAND_L;
    Rgb main = _look.Colors.Main;
    Look look = Look::Of(main).Line(3.5);
    // Woven bags drop the theme's main colour before anything is drawn, so the handle, which
    // darkens main, turns straw brown too. The else keeps the item's fabric off the weave; other
    // bags wear it on odd slots.
    if (kind == Kind::Straw || kind == Kind::Basket) {
      main = Rgb::Hex("#E2B86B");
      look = Look::Of(main).Line(3.5).With(Pattern{PatternKind::Checker, main.Darker(0.12), {}, 0.35}.Fn());
    } else if (_look.Slot % 2) {
      look.Pattern = _look.Fabric.Fn();
    }
    double cy = h.y + 95;
    // The curve does not reach _top, which only places its control points: it climbs three
    // quarters of the way. With _top at h.y - 26 and ends at h.y + 65, the peak is about 3 above
    // the hand point.
    auto handle = [&](double _w, double _top) {
      StrokeLine(_cr, [&](cairo_t* cr) {
        cairo_move_to(cr, h.x - _w, cy - 30);
        cairo_curve_to(cr, h.x - _w, _top, h.x + _w, _top, h.x + _w, cy - 30);
      }, main.Darker(0.3), 9);
    };
    // These three return early: the clutch and the muff sit at the hand without a handle, and the
    // guitar needs a narrower one.
    switch (kind) {
      case Kind::Clutch:
        Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, h.x - 60, h.y - 12, 120, 62, 18); }, look);
        DrawMotif(_cr, Motif::Gem, h.x, h.y + 16, 26, _look.Colors.Accent);
        return;
      case Kind::Muff:
        // The muff ignores look and stays white; main colours just its snowflake.
        Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, h.x - 62, h.y - 36, 124, 82, 40); },
              Look::Of(Rgb::Hex("#FFFFFF")).With(Pattern{PatternKind::Dots, Rgb::Hex("#E6EEF8"), {}, 0.6}.Fn()));
        DrawMotif(_cr, Motif::Snowflake, h.x, h.y + 4, 40, main);
        return;
      case Kind::Guitar:
        handle(20, h.y - 18);
        Paint(_cr, [&](cairo_t* cr) {
          path::Circle(cr, h.x, cy + 40, 46);
          path::Circle(cr, h.x, cy - 12, 34);
        }, look);
        Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, h.x, cy + 22, 12); }, Look::Of(Rgb::Hex("#1E1E26")).Line(2));
        DrawMotif(_cr, Motif::Bolt, h.x + 24, cy + 56, 30, Rgb::Hex("#FFD400"));
        return;
      default:
        break;
    }
    // Drawn before the bag, so the body covers the handle's lower ends; on a tote they stop 4
    // below the top edge. The open-topped bags get the wider loop.
    handle(kind == Kind::Tote || kind == Kind::Straw || kind == Kind::Basket ? 46 : 28, h.y - 26);
    switch (kind) {
      case Kind::Round:
        Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, h.x, cy + 10, 58); }, look);
        DrawMotif(_cr, _look.Mark, h.x, cy + 10, 44, _look.Colors.Accent);
        break;
      case Kind::Heart:
        Paint(_cr, [&](cairo_t* cr) { path::Heart(cr, h.x, cy + 12, 130); }, look);
        break;
      case Kind::Star:
        Paint(_cr, [&](cairo_t* cr) { path::SoftStar(cr, h.x, cy + 16, 70, 34, 5); }, look);
        break;
      case Kind::Tote:
      case Kind::Straw:
      case Kind::Basket:
        Paint(_cr, [&](cairo_t* cr) {
          // Tapers from 132 wide at the top to 108 at the bottom.
          path::Polygon(cr, {{h.x - 66, cy - 34}, {h.x + 66, cy - 34}, {h.x + 54, cy + 66}, {h.x - 54, cy + 66}});
        }, look);
        if (kind == Kind::Basket) Paint(_cr, [&](cairo_t* cr) { path::Bow(cr, h.x, cy - 30, 46); }, Look::Of(Rgb::Hex("#FF5A5F")).Line(2.5));
        else DrawMotif(_cr, _look.Mark, h.x, cy + 16, 46, _look.Colors.Accent);
        break;
      case Kind::Flap:
        Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, h.x - 62, cy - 34, 124, 96, 18); }, look);
        // The flap takes a plain darker main instead of look, so it stands out even when the body
        // is patterned. Its tip reaches cy + 24, and the clasp at cy + 18 is painted last to sit
        // on it.
        Paint(_cr, [&](cairo_t* cr) {
          path::Smooth(cr, {{h.x - 62, cy - 30}, {h.x + 62, cy - 30}, {h.x + 40, cy + 14}, {h.x, cy + 24}, {h.x - 40, cy + 14}}, 0.6);
        }, Look::Of(main.Darker(0.12)).Line(3));
        Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, h.x, cy + 18, 9); }, Look::Of(Rgb::Hex("#F2C94C")).Line(2));
        break;
      default:
        break;
    }
  }
  // A square crop within Region, x 140 to 330 and y 850 to 1040.
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {140, 850, 190, 190}, 1, SaltOf("Poseta")); }
};

}  // namespace

// Gives the caller ownership of a class that cannot be named outside this file.
std::unique_ptr<CategoryArt> MakeBagArt() { return std::make_unique<BagArt>(); }

}  // namespace tools
