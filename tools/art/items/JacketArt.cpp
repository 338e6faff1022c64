// Jacheta: jackets, cardigans, coats and capes, and the fairies' wings. Most are worn open, so the blouse
// or dress shows between the fronts; the closed winter coats are the ones the transparency tables fade most.
#include <cmath>

#include "tools/art/Body.h"
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

using namespace garment;

// Draws one outer garment or pair of wings per item, with the body's centre line at x = 400. CUTS
// turns a theme and slot into a Cut, and Draw branches on it: wings go to Wings, the capelet,
// poncho and cape are single hand-placed outlines, and the remaining cuts share a Bodice and
// sleeves, painted whole or through OpenFronts, before getting their own trimmings. ParticleSpot,
// CoverFade and Traits look the cut up again, so a new Cut has to be weighed in the lists they
// test as well as in Draw.
enum class Cut {
  Cardigan, Denim, Blazer, Puffer, Coat, Biker, Cape, Bolero, Kimono, Capelet, BeachShirt, Poncho,
  ButterflyWings, LeafWings, PetalWings
};
using C = Cut;

// Position carries the meaning here: the first six rows hold three cuts and the last six hold
// nine, and a cut may repeat within a row of nine. Moving an entry changes its item's fade and
// traits along with its picture.
constexpr ShapeChoice<Cut> CUTS{
    {C::Bolero, C::Denim, C::Cardigan},
    // The beach: light cover-ups only, no denim.
    {C::Kimono, C::BeachShirt, C::Bolero},
    // The ball: nothing bulky over a gown.
    {C::Cape, C::Bolero, C::Capelet},
    {C::Puffer, C::Coat, C::Cardigan},
    {C::Cardigan, C::Denim, C::Bolero},
    {C::Biker, C::Denim, C::Blazer},
    {C::Cardigan, C::Bolero, C::Denim, C::Kimono, C::Cape, C::Puffer, C::Cardigan, C::Bolero, C::Blazer},
    {C::Kimono, C::Bolero, C::Cape, C::Cardigan, C::Denim, C::Kimono, C::Blazer, C::Bolero, C::Cape},
    // Fairy Forest: wings.
    {C::ButterflyWings, C::Cape, C::LeafWings, C::Bolero, C::PetalWings, C::Cardigan, C::ButterflyWings, C::Kimono, C::LeafWings},
    {C::Cape, C::Blazer, C::Coat, C::Bolero, C::Puffer, C::Kimono, C::Cardigan, C::Cape, C::Denim},
    {C::Denim, C::Cardigan, C::Bolero, C::Puffer, C::Kimono, C::Blazer, C::Cape, C::Cardigan, C::Bolero},
    {C::Coat, C::Cardigan, C::Poncho, C::Blazer, C::Coat, C::Poncho, C::Cardigan, C::Puffer, C::Blazer}};

// The drawing and the item's traits both get their cut here, so they cannot disagree about what
// the item is.
Cut CutFor(const ItemLook& _look) { return CUTS.For(_look.Of->Kind, _look.Slot); }

// A wing cut left out of this test would be drawn by Draw as an ordinary open jacket with long
// sleeves.
bool IsWings(Cut _cut) { return _cut == Cut::ButterflyWings || _cut == Cut::LeafWings || _cut == Cut::PetalWings; }

// Fairy wings on the back: drawn whole, then cut away wherever the body and close clothes are, so they
// show above the shoulders and beside the arms.
void Wings(cairo_t* _cr, Cut _cut, const Rgb& _main, const Rgb& _second, const Rgb& _accent) {
  // The wings are collected in a group of their own so that the mask below erases only wing
  // pixels, not what the layer already holds.
  cairo_push_group(_cr);
  for (int side : {-1, 1}) {
    // Shapes are written once for the left side. The list is taken by value, so flipping the
    // points for the right side leaves the caller's list alone.
    auto mirror = [&](std::vector<Pt> _pts) {
      if (side > 0)
        for (auto& p : _pts) p = body::M(p);
      return _pts;
    };
    Look look = Look::Of(_main.WithAlpha(0.9)).Line(3.5);
    // The outline comes from the opaque main colour, not from the slightly see-through fill.
    look.OutlineColor = _main.Outline();
    Rgb vein = _main.Outline().WithAlpha(0.55);
    switch (_cut) {
      case Cut::ButterflyWings: {
        auto upper = mirror({{372, 540}, {330, 462}, {250, 402}, {160, 404}, {124, 474}, {150, 560}, {250, 604}, {360, 590}});
        auto lower = mirror({{372, 600}, {300, 612}, {200, 648}, {136, 724}, {160, 790}, {250, 776}, {340, 680}});
        look.Pattern = Pattern{PatternKind::Dots, _second.WithAlpha(0.8), {}, 0.7}.Fn();
        // The lower wing goes first, so the upper one overlaps it where they meet near the
        // shoulder blade.
        Paint(_cr, [&](cairo_t* cr) { path::Smooth(cr, lower, 0.9); }, look);
        Paint(_cr, [&](cairo_t* cr) { path::Smooth(cr, upper, 0.9); }, look);
        Pt spot = mirror({{200, 480}})[0];
        Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, spot.x, spot.y, 26); }, Look::Of(_accent).Line(2.5));
        StrokeLine(_cr, [&](cairo_t* cr) {
          Pt root = mirror({{372, 570}})[0];
          for (Pt p : mirror({{170, 440}, {150, 520}, {230, 596}, {170, 740}, {250, 766}})) {
            cairo_move_to(cr, root.x, root.y);
            // Veins stop at 85% of the way to their target so they end inside the wing: on the
            // left, the one aimed at (170, 440) from (372, 570) ends near (200, 460).
            cairo_line_to(cr, root.x + (p.x - root.x) * 0.85, root.y + (p.y - root.y) * 0.85);
          }
        }, vein, 3);
        break;
      }
      case Cut::LeafWings: {
        for (int k = 0; k < 2; ++k) {
          Pt c = mirror({k ? Pt{230, 680} : Pt{230, 480}})[0];
          // Mirroring a direction a across the centre line gives pi - a. The upper left leaf lies
          // at -0.55, so its right twin needs 0.55 + 3.14159, about 3.69; without the half turn
          // the side veins would slant the wrong way.
          double a = (k ? 0.45 : -0.55) * (side < 0 ? 1 : -1) + (side < 0 ? 0 : 3.14159);
          double len = k ? 220 : 290, w = k ? 90 : 120;
          Look leaf = Look::Of((k ? _main.Lighter(0.15) : _main).WithAlpha(0.92)).Line(3.5);
          leaf.OutlineColor = _main.Outline();
          Paint(_cr, [&](cairo_t* cr) { path::Leaf(cr, c.x, c.y, len, w, a); }, leaf);
          StrokeLine(_cr, [&](cairo_t* cr) {
            // Cairo transforms points as they are added, so the leaf's frame can be restored
            // before the stroke and the vein keeps its place.
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_rotate(cr, a);
            cairo_move_to(cr, -len / 2, 0);
            cairo_line_to(cr, len / 2, 0);
            for (double t : {-0.25, 0.05, 0.3}) {
              cairo_move_to(cr, len * t, 0);
              cairo_line_to(cr, len * (t + 0.14), -w * 0.32);
              cairo_move_to(cr, len * t, 0);
              cairo_line_to(cr, len * (t + 0.14), w * 0.32);
            }
            cairo_restore(cr);
          }, vein, 3);
        }
        break;
      }
      // Draw calls Wings for wing cuts only, so this branch is the petal wings.
      default: {
        // Long see-through petals like a dragonfly's, shimmering.
        for (int k = 0; k < 2; ++k) {
          Pt c = mirror({k ? Pt{244, 650} : Pt{236, 492}})[0];
          // Negating the angle is enough for the right side here, because an ellipse looks the
          // same after a half turn.
          double a = (k ? 0.5 : -0.35) * (side < 0 ? 1 : -1);
          Look petal = Look::Of(_main.WithAlpha(0.72)).Line(3);
          petal.OutlineColor = _main.Outline();
          petal.Pattern = Pattern{PatternKind::Sparkles, Rgb{1, 1, 1, 0.9}, {}, 0.8}.Fn();
          Paint(_cr, [&](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_rotate(cr, a);
            path::Ellipse(cr, 0, 0, k ? 100 : 132, k ? 38 : 48);
            cairo_restore(cr);
          }, petal);
        }
        break;
      }
    }
  }
  // The mask has to run before the group is popped; afterwards it would cut into the layer itself.
  body::CutBackHairMask(_cr, 16);
  cairo_pop_group_to_source(_cr);
  cairo_paint(_cr);
}

// One front of an open jacket: the body outline cut down the middle, _gap from the centre line.
void OpenFronts(cairo_t* _cr, const Bodice& _b, double _gap, const Look& _look) {
  for (int side : {-1, 1}) {
    cairo_save(_cr);
    // With a gap of 46 the left front keeps x up to 354 and the right one starts at 446, leaving
    // the strip between them unpainted for the clothes below.
    if (side < 0) cairo_rectangle(_cr, 0, 0, 400 - _gap, 1500);
    else cairo_rectangle(_cr, 400 + _gap, 0, 400, 1500);
    // A cairo clip can only shrink, so each side needs its own save and restore. The restore also
    // frees the edge stroke below, half of which would otherwise be clipped off.
    cairo_clip(_cr);
    Paint(_cr, [&](cairo_t* cr) { BodicePath(cr, _b); }, _look);
    cairo_restore(_cr);
    // The cut edge gets the outline the clip took away.
    double x = 400 + side * _gap;
    StrokeLine(_cr, [&](cairo_t* cr) {
      cairo_move_to(cr, x, 480);
      cairo_line_to(cr, x, _b.HemY + 4);
    }, _look.Fill.Outline(), 4);
  }
}

class JacketArt : public CategoryArt {
 public:
  // Spans x 80 to 720 and y 360 to 1120, which takes in the butterfly wing tips at 124 and 676 and
  // the cape's hem at 1030.
  UnitBox Region() const override { return {80, 360, 640, 760}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Cut cut = CutFor(_look);
    Rgb main = _look.Colors.Main;
    if (IsWings(cut)) {
      Wings(_cr, cut, cut == Cut::LeafWings ? Rgb::Mix(Rgb::Hex("#7CCB5B"), main, 0.3) : main.Lighter(0.2), _look.Colors.Second,
            _look.Colors.Accent);
      return;
    }
    // Denim and biker replace the theme's main colour before the Look is built, so the collar and
    // pockets, which are shades of main, follow it.
    if (cut == Cut::Denim) main = _look.Of->Kind == Mood::Rock ? Rgb::Hex("#2B2B35") : Rgb::Mix(Rgb::Hex("#5B8BD6"), main, 0.15);
    if (cut == Cut::Biker) main = Rgb::Hex("#24232B");
    Look look = Look::Of(main);
    if (cut == Cut::Cardigan) look.Pattern = Pattern{PatternKind::Knit, main.Darker(0.12), main, 1}.Fn();
    if (cut == Cut::Kimono || cut == Cut::Blazer || cut == Cut::BeachShirt) look.Pattern = _look.Fabric.Fn();
    Bodice b;
    b.Ease = 18;
    b.HemY = 800;
    SleeveKind sleeves = SleeveKind::Long;
    // Half the width of the front opening: 46 leaves 92 units between the fronts, and 0 means a
    // closed garment painted in one piece.
    double gap = 46;
    switch (cut) {
      case Cut::Cardigan: b.HemY = 820; break;
      case Cut::Denim: b.HemY = 745; break;
      case Cut::Blazer: b.HemY = 830; gap = 40; break;
      case Cut::Puffer: b.HemY = 930; b.Ease = 30; b.HemFlare = 20; b.Neckline = Neck::High; gap = 0; break;
      case Cut::Coat: b.HemY = 1000; b.HemFlare = 50; b.Neckline = Neck::V; gap = 0; break;
      case Cut::Biker: b.HemY = 760; gap = 30; break;
      case Cut::Cape: sleeves = SleeveKind::None; break;
      case Cut::Bolero: b.HemY = 640; sleeves = SleeveKind::Puff; gap = 36; break;
      case Cut::Kimono: b.HemY = 960; b.HemFlare = 18; sleeves = SleeveKind::Bell; gap = 60; break;
      case Cut::BeachShirt: b.HemY = 790; b.Ease = 14; sleeves = SleeveKind::Short; gap = 44; break;
      default: break;
    }
    // The capelet, poncho and cape already cover the shoulders in one outline, so each returns
    // before the sleeves and bodice are painted.
    if (cut == Cut::Capelet) {
      // A short royal cape over the shoulders with a golden edge and a jewel clasp.
      auto shape = [](cairo_t* cr) {
        // The points pair up around x = 400, such as (340, 470) with (460, 470); move both of a
        // pair or the cape turns lopsided.
        path::Smooth(cr, {{400, 466}, {340, 470}, {286, 488}, {246, 530}, {226, 610}, {300, 640}, {400, 652}, {500, 640},
                          {574, 610}, {554, 530}, {514, 488}, {460, 470}},
                     0.85);
      };
      Paint(_cr, shape, Look::Of(main).With(Pattern{PatternKind::Sparkles, Rgb{1, 1, 1, 0.8}, {}, 1}.Fn()));
      StrokeLine(_cr, [](cairo_t* cr) {
        path::SmoothOpen(cr, {{228, 606}, {300, 636}, {400, 648}, {500, 636}, {572, 606}});
      }, Rgb::Hex("#F2C94C"), 10);
      Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{400, 462}, {344, 468}, {320, 494}, {400, 512}, {480, 494}, {456, 468}}, 0.8); },
            Look::Of(_look.Colors.Second));
      DrawMotif(_cr, Motif::Gem, 400, 512, 36, _look.Colors.Accent);
      return;
    }
    if (cut == Cut::Poncho) {
      // A knitted poncho over the arms, with a fringe.
      auto shape = [](cairo_t* cr) {
        path::Smooth(cr, {{400, 458}, {344, 466}, {296, 500}, {220, 640}, {176, 850}, {300, 880}, {400, 892}, {500, 880},
                          {624, 850}, {580, 640}, {504, 500}, {456, 466}},
                     0.8);
      };
      Paint(_cr, shape, Look::Of(main).With(Pattern{PatternKind::Knit, main.Darker(0.12), main, 1}.Fn()));
      StrokeLine(_cr, [](cairo_t* cr) {
        for (int i = 0; i <= 16; ++i) {
          // The strands hang from the hem's curve: at t = 0.5 this gives (400, 892), the lowest
          // point of the outline above, and at the ends y is 852, close to the corners at 850.
          double t = i / 16.0, x = 184 + t * 432, y = 852 + std::sin(t * 3.14159) * 40;
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x, y + 34);
        }
      }, _look.Colors.Second, 5);
      // The collar is painted last to cover the poncho's top edge.
      Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{400, 440}, {350, 446}, {344, 484}, {400, 500}, {456, 484}, {450, 446}}, 0.9); },
            Look::Of(main.Darker(0.08)).With(Pattern{PatternKind::Knit, main.Darker(0.2), main, 0.6}.Fn()));
      return;
    }
    if (cut == Cut::Cape) {
      // A cape hangs from the shoulders down the back and over the arms.
      Paint(_cr, [](cairo_t* cr) {
        // The inner edge climbs from the hem to (400, 560), so the cape stays open in the middle
        // and the outfit shows.
        path::Smooth(cr, {{400, 470}, {300, 478}, {250, 520}, {200, 760}, {180, 1010}, {290, 1030}, {330, 600},
                          {400, 560}, {470, 600}, {510, 1030}, {620, 1010}, {600, 760}, {550, 520}, {500, 478}},
                     0.8);
      }, Look::Of(main).With(_look.Fabric.Fn()));
      Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{400, 462}, {330, 470}, {300, 505}, {400, 540}, {500, 505}, {470, 470}}, 0.8); },
            Look::Of(Rgb::Hex("#FFFFFF")).With(Pattern{PatternKind::Dots, _look.Colors.Accent.Luma() > 0.85 ? main : _look.Colors.Accent, {}, 0.5}.Fn()));
      DrawMotif(_cr, Motif::Gem, 400, 530, 30, Rgb::Hex("#F2C94C"));
      return;
    }
    // Sleeves go first so that the body of the jacket covers their upper ends.
    Paint(_cr, [&](cairo_t* cr) { SleevePath(cr, sleeves, 0, 14); }, look);
    if (gap <= 0) {
      Paint(_cr, [&](cairo_t* cr) { BodicePath(cr, b); }, look);
    } else {
      OpenFronts(_cr, b, gap, look);
    }
    switch (cut) {
      case Cut::Puffer:
        StrokeLine(_cr, [&](cairo_t* cr) {
          // The hem at 930 gives six seams, from 560 to 910. The torso width is read no lower than
          // y = 800, so the last two seams are as wide as one at 800 would be.
          for (double y = 560; y < b.HemY - 10; y += 70) {
            double hw = body::TorsoHalfWidth(std::min(y, 800.0)) + b.Ease;
            cairo_move_to(cr, 400 - hw + 6, y);
            cairo_line_to(cr, 400 + hw - 6, y);
          }
        }, main.Outline().WithAlpha(0.6), 3.5);
        Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{400, 432}, {350, 440}, {345, 480}, {400, 492}, {455, 480}, {450, 440}}, 0.9); },
              Look::Of(Rgb::Hex("#FFFFFF")));
        break;
      case Cut::Coat:
        Buttons(_cr, 384, 560, 900, 4, _look.Colors.Accent);
        Buttons(_cr, 416, 560, 900, 4, _look.Colors.Accent);
        Collar(_cr, Rgb::Hex("#FFFFFF"), false);
        break;
      case Cut::Biker:
        // The zip runs along the right front's cut edge, 400 plus the biker's gap of 30, so it
        // must move if that gap changes.
        StrokeLine(_cr, [](cairo_t* cr) {
          cairo_move_to(cr, 430, 490);
          cairo_line_to(cr, 430, 755);
        }, Rgb::Hex("#C0C0C8"), 4);
        // The studs slant down the left front; their centres go from x = 330 to 366, short of its
        // edge at 370.
        for (int k = 0; k < 5; ++k)
          Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, 330 + k * 9, 505 + k * 22, 5); }, Look::Of(Rgb::Hex("#D9D9E3")).Line(1.5));
        Collar(_cr, main.Lighter(0.1), true);
        break;
      case Cut::Denim:
        Collar(_cr, main.Lighter(0.08), true);
        for (int side : {-1, 1})
          Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, 400 + side * 100 - 26, 560, 52, 40, 8); }, Look::Of(main.Darker(0.08)).Line(3));
        if (_look.Of->Kind == Mood::Rock) DrawMotif(_cr, Motif::Star, 330, 650, 36, Rgb::Hex("#FF3D9A"));
        break;
      case Cut::Blazer:
        Collar(_cr, main.Darker(0.15), true);
        break;
      case Cut::BeachShirt:
        Collar(_cr, _look.Colors.Second, true);
        break;
      case Cut::Bolero:
        // The frills end at 364 and 436, the edges left by the bolero's gap of 36, and sit just
        // under its hem at 640. Change these numbers together.
        Frill(_cr, 400 - 128, 400 - 36, 642, 10, _look.Colors.Second);
        Frill(_cr, 400 + 36, 400 + 128, 642, 10, _look.Colors.Second);
        break;
      // The cardigan and kimono get no trimmings.
      default:
        break;
    }
  }
  static bool Long(Cut _cut) {
    return _cut == Cut::Coat || _cut == Cut::Puffer || _cut == Cut::Kimono || _cut == Cut::Cape || _cut == Cut::Poncho;
  }
  int ParticleSpot(const ItemLook& _look) const override { return Long(CutFor(_look)) ? 1 : 0; }
  // Closed coats hide what is under them, so they fade most; open jackets a little; wings not at all.
  double CoverFade(const ItemLook& _look) const override {
    Cut cut = CutFor(_look);
    if (IsWings(cut)) return 0;
    // Among garments, a lower number goes with a heavier cover. The 0 returned for wings is
    // outside that scale and means no fading.
    return cut == Cut::Coat || cut == Cut::Puffer || cut == Cut::Poncho ? 0.3 : cut == Cut::Cape ? 0.4 : 0.6;
  }
  ItemTraits Traits(const ItemLook& _look) const override {
    Cut cut = CutFor(_look);
    // The second flag is set for the same three cuts that get 0.3 in CoverFade, so keep the two
    // lists in step.
    return {false, cut == Cut::Coat || cut == Cut::Puffer || cut == Cut::Poncho};
  }
  // Passing this object on means the button shows a real jacket made by Draw, cropped to x 170 to
  // 630 and y 430 to 860.
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {170, 430, 460, 430}, 2, SaltOf("Jacheta")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeJacketArt() { return std::make_unique<JacketArt>(); }

}  // namespace tools
