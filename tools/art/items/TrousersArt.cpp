// Pantaloni: trousers, jeans, leggings and shorts, following the legs of the body. At the ball they are
// gown trousers: wide satin legs under an open overskirt, so the lower half still reads as a gown.
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

using namespace garment;

enum class Fit { Jeans, Shorts, Flares, Leggings, Capri, Wide, Palazzo, Bermuda };
using F = Fit;

// The third row is all Palazzo, but the eighth and tenth rows hold one too, so the gown treatment
// can turn up outside the third.
constexpr ShapeChoice<Fit> FITS{
    {F::Leggings, F::Shorts, F::Flares},
    // The beach: nothing long.
    {F::Shorts, F::Capri, F::Bermuda},
    {F::Palazzo, F::Palazzo, F::Palazzo},
    {F::Jeans, F::Leggings, F::Wide},
    {F::Capri, F::Shorts, F::Jeans},
    {F::Leggings, F::Jeans, F::Shorts},
    {F::Shorts, F::Flares, F::Leggings, F::Capri, F::Bermuda, F::Wide, F::Shorts, F::Flares, F::Leggings},
    {F::Wide, F::Capri, F::Leggings, F::Shorts, F::Flares, F::Palazzo, F::Bermuda, F::Wide, F::Capri},
    {F::Leggings, F::Capri, F::Flares, F::Shorts, F::Leggings, F::Wide, F::Bermuda, F::Capri, F::Flares},
    {F::Flares, F::Jeans, F::Wide, F::Leggings, F::Palazzo, F::Capri, F::Shorts, F::Flares, F::Jeans},
    {F::Flares, F::Shorts, F::Leggings, F::Wide, F::Capri, F::Jeans, F::Bermuda, F::Shorts, F::Flares},
    {F::Jeans, F::Wide, F::Leggings, F::Capri, F::Flares, F::Bermuda, F::Jeans, F::Wide, F::Leggings}};

// Draw, ParticleSpot and Traits all take the fit from here, so the picture and the answers about
// it agree.
Fit FitFor(const ItemLook& _look) { return FITS.For(_look.Of->Kind, _look.Slot); }

class TrousersArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {110, 660, 580, 820}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Fit fit = FitFor(_look);
    Legs l;
    switch (fit) {
      case Fit::Jeans: break;
      case Fit::Shorts: l.HemY = 905; l.Ease = 14; l.Flare = 8; break;
      case Fit::Flares: l.Flare = 26; break;
      case Fit::Leggings: l.Ease = 4; break;
      case Fit::Capri: l.HemY = 1220; l.Ease = 10; break;
      case Fit::Wide: l.Ease = 22; l.Flare = 20; break;
      case Fit::Palazzo: l.HemY = 1400; l.Ease = 30; l.Flare = 56; break;
      case Fit::Bermuda: l.HemY = 1060; l.Ease = 18; l.Flare = 10; break;
    }
    Rgb main = fit == Fit::Jeans ? Rgb::Mix(Rgb::Hex("#4A78C2"), _look.Colors.Main, 0.2) : _look.Colors.Main;
    // Leggings and Shorts are patterned at each slot, Palazzo at none, and the other fits at odd
    // slots: Capri is patterned at slot 3 and plain at slot 4.
    bool patterned = fit == Fit::Leggings || fit == Fit::Shorts || (_look.Slot % 2 == 1 && fit != Fit::Palazzo);
    Paint(_cr, [&](cairo_t* cr) { TrousersPath(cr, l); }, Look::Of(main).With(patterned ? _look.Fabric.Fn() : nullptr));
    if (fit == Fit::Palazzo) {
      // The open overskirt, sheer, with a sprinkle of sparkle and a golden hem.
      Skirt over{SkirtKind::Ballgown, 700, 1360, 250};
      // A cairo clip can only shrink until it is restored. Without this save and the restore
      // below, the belt would be cut by the overskirt's clips.
      cairo_save(_cr);
      cairo_new_path(_cr);
      // The two polygons leave a wedge open between them, 8 wide at the top (396 to 404) and 140
      // wide at y 1500 (330 to 470), where the trouser legs show.
      path::Polygon(_cr, {{0, 0}, {396, 0}, {330, 1500}, {0, 1500}});
      path::Polygon(_cr, {{404, 0}, {800, 0}, {800, 1500}, {470, 1500}});
      cairo_clip(_cr);
      // A Second colour with a luma above 0.9 would give an almost white veil, so a lightened Main
      // takes its place.
      Rgb veil = _look.Colors.Second.Luma() > 0.9 ? _look.Colors.Main.Lighter(0.5) : _look.Colors.Second;
      Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, over); }, Look::Of(veil.WithAlpha(0.7)).Line(3));
      // This second clip intersects the first, so the sparkles fall inside the skirt and stay out
      // of the opening.
      cairo_new_path(_cr);
      SkirtPath(_cr, over);
      cairo_clip(_cr);
      Pattern{PatternKind::Sparkles, Rgb{1, 1, 1, 0.9}, {}, 1.3}.Draw(_cr);
      cairo_restore(_cr);
    }
    if (fit == Fit::Jeans) {
      // Seams and pockets in a contrasting stitch.
      StrokeLine(_cr, [](cairo_t* cr) {
        cairo_move_to(cr, 330, 720);
        cairo_curve_to(cr, 340, 760, 360, 770, 372, 772);
        cairo_move_to(cr, 470, 720);
        cairo_curve_to(cr, 460, 760, 440, 770, 428, 772);
      }, Rgb::Hex("#F2C94C"), 3);
    }
    Rgb belt = fit == Fit::Jeans ? main.Darker(0.15) : fit == Fit::Palazzo ? Rgb::Hex("#F2C94C") : _look.Colors.Accent;
    // The belt at 706 comes after the legs and the overskirt, which starts at 700, so it covers
    // their top edges.
    Belt(_cr, 706, 22, belt, fit == Fit::Jeans || _look.Of->Kind == Mood::Rock);
    if (fit == Fit::Shorts || fit == Fit::Capri || fit == Fit::Bermuda) DrawMotif(_cr, _look.Mark, 452, 820, 40, _look.Colors.Accent);
  }
  int ParticleSpot(const ItemLook& _look) const override {
    Fit fit = FitFor(_look);
    // The number rises with the hem: 0 for Shorts at 905, 1 for Bermuda at 1060 and Capri at 1220,
    // and 2 for the rest.
    return fit == Fit::Shorts ? 0 : fit == Fit::Capri || fit == Fit::Bermuda ? 1 : 2;
  }
  ItemTraits Traits(const ItemLook& _look) const override { return {FitFor(_look) == Fit::Palazzo, false}; }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {200, 680, 400, 720}, 10, SaltOf("Pantaloni")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeTrousersArt() { return std::make_unique<TrousersArt>(); }

}  // namespace tools
