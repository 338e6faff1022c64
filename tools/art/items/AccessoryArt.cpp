// Accesoriu: things for the head: hats, tiaras, crowns, headbands, sunglasses and earmuffs. They sit on
// top of the hair (the hair layer is drawn below them).
#include <cmath>
#include <utility>

#include "tools/art/Body.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

// A new shape needs a case in Draw, which has no default and would paint nothing for it, and a
// decision in CoverFade, where unlisted kinds get 0.6.
enum class Kind { PartyHat, Tiara, BowBand, SunHat, Sunglasses, HairFlower, Crown, Beanie, Earmuffs, FlowerCrown,
                  Boater, StarGlasses, SpikeBand, Beret, CatEars, PearlBand, LeafCrown, ShellTiara, MoonBand };
using K = Kind;

// Rows hold three or nine shapes and are looked up by mood and slot, so reordering rows or entries
// can change how existing items look. A shape may recur within a row, as ShellTiara does three
// times in the eighth.
constexpr ShapeChoice<Kind> KINDS{
    {K::PartyHat, K::BowBand, K::Tiara},
    {K::SunHat, K::Sunglasses, K::HairFlower},
    {K::Crown, K::Tiara, K::PearlBand},
    {K::Beanie, K::Earmuffs, K::Beret},
    {K::FlowerCrown, K::Boater, K::BowBand},
    {K::StarGlasses, K::SpikeBand, K::Beret},
    {K::BowBand, K::CatEars, K::Tiara, K::Sunglasses, K::HairFlower, K::Beanie, K::BowBand, K::CatEars, K::PartyHat},
    {K::ShellTiara, K::HairFlower, K::Sunglasses, K::ShellTiara, K::PearlBand, K::SunHat, K::BowBand, K::ShellTiara, K::Tiara},
    // Fairy Forest: crowns of leaves.
    {K::LeafCrown, K::FlowerCrown, K::LeafCrown, K::HairFlower, K::Tiara, K::LeafCrown, K::CatEars, K::FlowerCrown, K::BowBand},
    {K::MoonBand, K::Tiara, K::Beret, K::MoonBand, K::StarGlasses, K::Crown, K::CatEars, K::MoonBand, K::Beanie},
    {K::BowBand, K::Sunglasses, K::PartyHat, K::CatEars, K::Beanie, K::HairFlower, K::StarGlasses, K::BowBand, K::FlowerCrown},
    {K::Beret, K::Beanie, K::Earmuffs, K::HairFlower, K::Beret, K::BowBand, K::Beanie, K::Boater, K::Beret}};

// Draw and CoverFade both choose through here, so an item's fade matches the shape it is drawn
// with. _look.Of is dereferenced and must be set.
Kind KindFor(const ItemLook& _look) { return KINDS.For(_look.Of->Kind, _look.Slot); }

// The headband arc over the hair, from ear to ear.
void BandPath(cairo_t* _cr, double _width) {
  cairo_new_sub_path(_cr);
  // The outer edge runs over the top of the head, from about (210, 241) through (400, 94) to (590,
  // 241). _width is taken off inwards, so a wider band keeps this edge and comes lower on the
  // hair.
  cairo_arc(_cr, 400, 290, 196, 3.14159 * 1.08, 3.14159 * 1.92);
  // The inner edge must run backwards to close a thin strip. cairo_arc would add a full turn to
  // the smaller end angle and sweep round under the chin instead.
  cairo_arc_negative(_cr, 400, 290, 196 - _width, 3.14159 * 1.92, 3.14159 * 1.08);
  cairo_close_path(_cr);
}

// Each side is one shape painted twice, in the frame colour and then smaller in the lens colour;
// what stays uncovered is the rim.
void Glasses(cairo_t* _cr, const Rgb& _frame, const Rgb& _lens, bool _stars) {
  for (Pt e : {body::EYE_L, body::EYE_R}) {
    Look frame = Look::Of(_frame).Line(3);
    auto lens = [&](cairo_t* cr) {
      if (_stars) path::SoftStar(cr, e.x, e.y + 4, 62, 34, 5);
      else path::Heart(cr, e.x, e.y + 2, 112);
    };
    Paint(_cr, lens, frame);
    cairo_save(_cr);
    // Moving the eye to the origin before scaling and back afterwards shrinks the lens about the
    // eye. Scaling alone would pull it towards the canvas origin and out of its frame.
    cairo_translate(_cr, e.x, e.y);
    cairo_scale(_cr, 0.78, 0.78);
    cairo_translate(_cr, -e.x, -e.y);
    Paint(_cr, lens, Look::Of(_lens.WithAlpha(0.85)).NoOutline());
    cairo_restore(_cr);
  }
  // The bridge has fixed coordinates around x = 400, while the lenses follow body::EYE_L and
  // body::EYE_R, so moving the eyes means adjusting it by hand.
  StrokeLine(_cr, [](cairo_t* cr) {
    cairo_move_to(cr, 390, 282);
    cairo_curve_to(cr, 396, 272, 404, 272, 410, 282);
  }, _frame, 6);
}

class AccessoryArt : public CategoryArt {
 public:
  // The box is centred on x = 400 and runs from 100 to 700. The sun hat's brim, from 130 to 670,
  // fits inside; check wider shapes against it.
  UnitBox Region() const override { return {100, 0, 600, 480}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Kind kind = KindFor(_look);
    // These are copies, so the swap below can reorder them without touching the item's own
    // colours.
    Rgb main = _look.Colors.Main, accent = _look.Colors.Accent, second = _look.Colors.Second;
    Rgb gold = Rgb::Hex("#F2C94C");
    // Headwear sits on the hair, which is often dark: a dark hat or band would vanish into it, so it
    // takes the theme's brightest colour instead.
    if (main.Luma() < 0.3) std::swap(main, accent.Luma() >= second.Luma() ? accent : second);
    // Catches themes where all three colours are dark. With lumas of 0.1 main, 0.2 accent and 0.25
    // second, the swap brings in 0.25, still under 0.3, so the pink is used. With a second of 0.7
    // the swap is enough, and the old dark main becomes the second colour.
    if (main.Luma() < 0.3) main = Rgb::Hex("#FF3D9A");
    // Dark lenses for the sun and the stage; tinted ones elsewhere.
    bool darkLenses = _look.Of->Kind == Mood::Beach || _look.Of->Kind == Mood::Rock;
    Rgb lens = darkLenses ? Rgb::Hex("#2B2B35") : Rgb::Mix(Rgb::Hex("#6A4C93"), main, 0.45);
    switch (kind) {
      case Kind::PartyHat:
        Paint(_cr, [](cairo_t* cr) { path::Polygon(cr, {{420, 30}, {356, 150}, {488, 164}}); },
              Look::Of(main).With(Pattern{PatternKind::Stripes, second, {}, 0.8}.Fn()));
        Paint(_cr, [](cairo_t* cr) { path::Circle(cr, 420, 28, 20); }, Look::Of(accent));
        // The brim is painted last because it covers the raw lower edge of the cone.
        Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{350, 140}, {420, 156}, {494, 156}, {492, 176}, {420, 176}, {350, 162}}, 0.7); },
              Look::Of(second).Line(3));
        break;
      case Kind::Tiara:
      case Kind::Crown: {
        bool crown = kind == Kind::Crown;
        // Both share one drawing: the crown is narrower, taller and starts higher, the tiara wide
        // and low.
        double w = crown ? 190 : 220, h = crown ? 110 : 66, y = crown ? 82 : 118;
        Paint(_cr, [&](cairo_t* cr) { path::Crown(cr, 400, y, w, h, crown ? 3 : 4); }, Look::Of(gold));
        // A main colour above 0.85 luma is nearly white and would make a pale stone, so the accent
        // replaces it; several cases below make the same choice.
        DrawMotif(_cr, Motif::Gem, 400, y + (crown ? 18 : 4), crown ? 40 : 30, main.Luma() > 0.85 ? accent : main);
        // The side gems follow the width: 57 either side of the middle on the crown, 66 on the
        // tiara.
        for (int side : {-1, 1}) DrawMotif(_cr, Motif::Gem, 400 + side * w * 0.3, y + 18, 18, accent);
        break;
      }
      case Kind::BowBand:
      case Kind::CatEars:
        // The band goes down first so that the bow or the ears overlap it.
        Paint(_cr, [](cairo_t* cr) { BandPath(cr, 20); }, Look::Of(main).Line(3));
        if (kind == Kind::BowBand) {
          Paint(_cr, [](cairo_t* cr) { path::Bow(cr, 470, 118, 130); }, Look::Of(accent).With(_look.Fabric.Fn()));
        } else {
          for (int side : {-1, 1}) {
            // side mirrors the ear about x = 400: the tip lands at 282 on one side and 518 on the
            // other.
            Paint(_cr, [&](cairo_t* cr) { path::Smooth(cr, {{400 + side * 70.0, 112}, {400 + side * 118.0, 22}, {400 + side * 150.0, 140}}, 0.3); },
                  Look::Of(main));
            // The inner ear's tip is 30 lower than the outer one and its base narrower, which
            // leaves an edge of the main colour around it.
            Paint(_cr, [&](cairo_t* cr) { path::Smooth(cr, {{400 + side * 90.0, 112}, {400 + side * 118.0, 52}, {400 + side * 136.0, 124}}, 0.3); },
                  Look::Of(second).NoOutline());
          }
        }
        break;
      case Kind::SunHat:
      case Kind::Boater: {
        bool sun = kind == Kind::SunHat;
        Rgb straw = sun ? Rgb::Hex("#F3D38B") : Rgb::Hex("#EBC77A");
        // Brim and crown share this look, so they read as one woven piece.
        Look weave = Look::Of(straw).With(Pattern{PatternKind::Checker, straw.Darker(0.06), {}, 0.3}.Fn());
        Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, 400, 150, sun ? 270 : 205, sun ? 52 : 36); }, weave);
        Paint(_cr, [&](cairo_t* cr) {
          if (sun) path::Smooth(cr, {{280, 150}, {300, 60}, {400, 38}, {500, 60}, {520, 150}}, 0.8);
          else path::RoundRect(cr, 300, 70, 200, 82, 18);
        }, weave);
        // The ribbon is matched to each crown: 284 to 516 across the dome, which is 280 to 520 at
        // its base, and exactly 300 to 500 across the boater. Change them together.
        Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, sun ? 284 : 300, 118, sun ? 232 : 200, 26, 8); }, Look::Of(main).Line(3));
        DrawMotif(_cr, sun ? Motif::Flower : _look.Mark, sun ? 500 : 470, 128, 46, accent);
        break;
      }
      case Kind::Sunglasses:
        Glasses(_cr, main.Luma() > 0.85 ? accent : main, lens, false);
        break;
      case Kind::StarGlasses:
        // Rock gets a fixed pink frame whatever its palette. Dark star lenses use a deeper shade
        // than the one chosen above for ordinary sunglasses.
        Glasses(_cr, _look.Of->Kind == Mood::Rock ? Rgb::Hex("#FF3D9A") : main, darkLenses ? Rgb::Hex("#1E1E26") : lens, true);
        break;
      case Kind::HairFlower:
        DrawMotif(_cr, Motif::Flower, 510, 150, 92, main);
        DrawMotif(_cr, Motif::Leaf, 560, 190, 50, Rgb::Hex("#4CAF50"));
        DrawMotif(_cr, Motif::Flower, 540, 110, 46, accent);
        break;
      case Kind::Beanie:
        // The last point, (400, 170), lifts the middle of the lower edge above the sides at 200,
        // so the knit arches over the forehead.
        Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{220, 200}, {250, 90}, {400, 40}, {550, 90}, {580, 200}, {400, 170}}, 0.9); },
              Look::Of(main).With(Pattern{PatternKind::Knit, main.Darker(0.12), {}, 1}.Fn()));
        // The cuff is slightly wider than the cap, 210 to 590 against 220 to 580, and is painted
        // over it to hide the cap's lower edge.
        Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{214, 168}, {400, 140}, {586, 168}, {590, 214}, {400, 190}, {210, 214}}, 0.8); },
              Look::Of(second).Line(3.5));
        Paint(_cr, [](cairo_t* cr) { path::Circle(cr, 400, 48, 32); }, Look::Of(accent));
        break;
      case Kind::Earmuffs:
        // Shares the headband's path with a smaller width. The cups are white, so their dots
        // switch to the accent when the second colour is itself nearly white.
        Paint(_cr, [](cairo_t* cr) { BandPath(cr, 16); }, Look::Of(main).Line(3));
        for (int side : {-1, 1})
          Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, 400 + side * 160.0, 300, 46, 56); },
                Look::Of(Rgb::Hex("#FFFFFF")).With(Pattern{PatternKind::Dots, second.Luma() > 0.9 ? accent : second, {}, 0.5}.Fn()));
        break;
      case Kind::FlowerCrown:
        for (int i = 0; i < 9; ++i) {
          // Dividing by 8 for nine flowers puts one on each end: i = 0 is at 198 degrees, i = 4 at
          // the very top and i = 8 at 342. The other rings below use the same count-minus-one
          // rule.
          double a = 3.14159 * (1.1 + 0.8 * i / 8.0);
          double x = 400 + std::cos(a) * 186, y = 290 + std::sin(a) * 186;
          DrawMotif(_cr, Motif::Leaf, x, y + 8, 34, Rgb::Hex("#6CC24A"));
          // Size alternates every flower and colour every third, so the same pairing returns only
          // after six.
          DrawMotif(_cr, Motif::Flower, x, y, i % 2 ? 42 : 34, i % 3 == 0 ? main : i % 3 == 1 ? accent : Rgb::Hex("#FFFFFF"));
        }
        break;
      case Kind::PearlBand:
        // A band of pearls with a jewel above the brow.
        for (int i = 0; i < 15; ++i) {
          // Fifteen pearls on this arc stand about 34 apart; at 22 across they leave gaps of about
          // 12. Change the count and the radius together.
          double a = 3.14159 * (1.1 + 0.8 * i / 14.0);
          Look pearl = Look::Of(Rgb::Hex("#FBF7F2")).Line(2);
          pearl.ShadeX = -2;
          pearl.ShadeY = -3;
          Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, 400 + std::cos(a) * 188, 290 + std::sin(a) * 188, 11); }, pearl);
        }
        // Sits almost on the middle pearl at (400, 102), so it has to be drawn after the loop.
        DrawMotif(_cr, Motif::Gem, 400, 96, 44, main.Luma() > 0.85 ? accent : main);
        break;
      case Kind::SpikeBand:
        Paint(_cr, [](cairo_t* cr) { BandPath(cr, 22); }, Look::Of(main).Line(3));
        for (int i = 0; i < 7; ++i) {
          double a = 3.14159 * (1.2 + 0.6 * i / 6.0);
          double x = 400 + std::cos(a) * 196, y = 290 + std::sin(a) * 196;
          Paint(_cr, [&](cairo_t* cr) {
            // Adding 1.57, about a quarter turn, gives the direction along the band, so each base
            // lies flat on it and the tip points outwards. The middle spike runs from (390, 94)
            // and (410, 94) to (400, 60).
            path::Polygon(cr, {{x + std::cos(a + 1.57) * 10, y + std::sin(a + 1.57) * 10}, {x + std::cos(a) * 34, y + std::sin(a) * 34},
                               {x - std::cos(a + 1.57) * 10, y - std::sin(a + 1.57) * 10}});
          }, Look::Of(Rgb::Hex("#D9D9E3")).Line(2));
        }
        break;
      case Kind::LeafCrown:
        // Leaves all round the head, a few standing up, with berries.
        for (int i = 0; i < 11; ++i) {
          double a = 3.14159 * (1.08 + 0.84 * i / 10.0);
          double x = 400 + std::cos(a) * 190, y = 290 + std::sin(a) * 190;
          Rgb leaf = i % 2 ? Rgb::Hex("#5FAF48") : Rgb::Hex("#8BD46A");
          // Neighbouring leaves lean to opposite sides of the outward direction by 0.9 radians,
          // about 52 degrees, and alternate in colour.
          Paint(_cr, [&](cairo_t* cr) { path::Leaf(cr, x, y, 64, 30, a + (i % 2 ? 0.9 : -0.9)); }, Look::Of(leaf).Line(2.5));
          // Picks i = 1, 4, 7 and 10.
          if (i % 3 == 1) Paint(_cr, [&](cairo_t* cr) { path::Leaf(cr, x, y - 18, 58, 24, a + 1.57); }, Look::Of(Rgb::Hex("#4C9A3C")).Line(2.5));
        }
        // A separate loop, because berries drawn along with the leaves would be covered by later
        // ones.
        for (int i = 0; i < 4; ++i) {
          double a = 3.14159 * (1.25 + 0.5 * i / 3.0);
          Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, 400 + std::cos(a) * 196, 290 + std::sin(a) * 196, 11); }, Look::Of(accent).Line(2));
        }
        DrawMotif(_cr, Motif::Flower, 400, 92, 44, main.Luma() > 0.85 ? accent : main);
        break;
      case Kind::ShellTiara:
        Paint(_cr, [](cairo_t* cr) { BandPath(cr, 14); }, Look::Of(Rgb::Hex("#F6E7D4")).Line(2.5));
        for (int i = 0; i < 9; ++i) {
          double a = 3.14159 * (1.15 + 0.7 * i / 8.0);
          Look pearl = Look::Of(Rgb::Hex("#FBF7F2")).Line(1.5);
          // Radius 190 with pearls of 8 keeps them on the strip, which spans radii 182 to 196.
          Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, 400 + std::cos(a) * 190, 290 + std::sin(a) * 190, 8); }, pearl);
        }
        for (int side : {-1, 1}) DrawMotif(_cr, Motif::Shell, 400 + side * 70, 118, 42, accent.Luma() > 0.85 ? main : accent);
        // The large shell comes after the side ones so that it overlaps them. A nearly white main
        // gives way to a fixed pink here, not to the accent.
        DrawMotif(_cr, Motif::Shell, 400, 92, 78, main.Luma() > 0.85 ? Rgb::Hex("#FFB3C7") : main);
        break;
      case Kind::MoonBand:
        Paint(_cr, [](cairo_t* cr) { BandPath(cr, 14); }, Look::Of(gold).Line(2.5));
        DrawMotif(_cr, Motif::Moon, 440, 96, 70, Rgb::Hex("#FFE27A"));
        DrawMotif(_cr, Motif::Star, 372, 92, 36, main.Luma() > 0.85 ? accent : main.Lighter(0.2));
        DrawMotif(_cr, Motif::Star, 330, 120, 24, Rgb::Hex("#FFFFFF"));
        break;
      case Kind::Beret:
        // Centred at 430, not 400, so the beret sits to one side of the head.
        Paint(_cr, [](cairo_t* cr) { path::Ellipse(cr, 430, 110, 170, 62); }, Look::Of(main));
        Paint(_cr, [](cairo_t* cr) { path::Circle(cr, 440, 50, 10); }, Look::Of(main.Darker(0.2)));
        DrawMotif(_cr, _look.Of->Kind == Mood::Rock ? Motif::Bolt : _look.Mark, 500, 120, 40, accent);
        break;
    }
  }
  // Hats hide the hair, so they fade while a hairstyle is picked; bands and crowns a little; glasses not.
  double CoverFade(const ItemLook& _look) const override {
    // The default takes in the bands, tiaras and crowns, and also the earmuffs. A new hat has to
    // be added to the 0.4 list, or it fades like a band.
    switch (KindFor(_look)) {
      case Kind::PartyHat: case Kind::SunHat: case Kind::Beanie: case Kind::Boater: case Kind::Beret: return 0.4;
      case Kind::Sunglasses: case Kind::StarGlasses: case Kind::HairFlower: return 0;
      default: return 0.6;
    }
  }
  // The icon's box is the top of the head, x 270 to 530 and y 0 to 190, much tighter than Region.
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {270, 0, 260, 190}, 7, SaltOf("Accesoriu")); }
};

}  // namespace

// The class is local to this file, so other code obtains one through this function and owns the
// result.
std::unique_ptr<CategoryArt> MakeAccessoryArt() { return std::make_unique<AccessoryArt>(); }

}  // namespace tools
