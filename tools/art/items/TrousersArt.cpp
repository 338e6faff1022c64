// Pantaloni: trousers, jeans, leggings and shorts, following the legs of the body.
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

using namespace garment;

enum class Fit { Jeans, Shorts, Flares, Leggings, Capri, Wide };

constexpr ShapeChoice<Fit, 6> FITS{
    {Fit::Leggings, Fit::Shorts, Fit::Flares},
    {Fit::Shorts, Fit::Capri, Fit::Wide},
    {Fit::Wide, Fit::Flares, Fit::Leggings},
    {Fit::Jeans, Fit::Leggings, Fit::Wide},
    {Fit::Capri, Fit::Shorts, Fit::Jeans},
    {Fit::Leggings, Fit::Jeans, Fit::Shorts},
    {Fit::Jeans, Fit::Shorts, Fit::Flares, Fit::Leggings, Fit::Capri, Fit::Wide}};

Fit FitFor(Mood _mood, int _slot) {
  if (auto shape = FITS.ForEvent(_mood, _slot)) return *shape;
  const auto& GENERAL = FITS.General;
  return GENERAL[size_t(_slot) % 6];
}

class TrousersArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {170, 660, 460, 820}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Fit fit = FitFor(_look.Of->Kind, _look.Slot);
    Legs l;
    switch (fit) {
      case Fit::Jeans: break;
      case Fit::Shorts: l.HemY = 905; l.Ease = 14; l.Flare = 8; break;
      case Fit::Flares: l.Flare = 26; break;
      case Fit::Leggings: l.Ease = 4; break;
      case Fit::Capri: l.HemY = 1220; l.Ease = 10; break;
      case Fit::Wide: l.Ease = 22; l.Flare = 20; break;
    }
    Rgb main = fit == Fit::Jeans ? Rgb::Mix(Rgb::Hex("#4A78C2"), _look.Colors.Main, 0.2) : _look.Colors.Main;
    bool patterned = fit == Fit::Leggings || fit == Fit::Shorts || _look.Slot % 2 == 1;
    Paint(_cr, [&](cairo_t* cr) { TrousersPath(cr, l); }, Look::Of(main).With(patterned ? _look.Fabric.Fn() : nullptr));
    if (fit == Fit::Jeans) {
      // Seams and pockets in a contrasting stitch.
      StrokeLine(_cr, [](cairo_t* cr) {
        cairo_move_to(cr, 330, 720);
        cairo_curve_to(cr, 340, 760, 360, 770, 372, 772);
        cairo_move_to(cr, 470, 720);
        cairo_curve_to(cr, 460, 760, 440, 770, 428, 772);
      }, Rgb::Hex("#F2C94C"), 3);
    }
    Belt(_cr, 706, 22, fit == Fit::Jeans ? main.Darker(0.15) : _look.Colors.Accent, fit == Fit::Jeans || _look.Of->Kind == Mood::Rock);
    if (fit == Fit::Shorts || fit == Fit::Capri) DrawMotif(_cr, _look.Mark, 452, 820, 40, _look.Colors.Accent);
  }
  int ParticleSpot(const ItemLook& _look) const override {
    Fit fit = FitFor(_look.Of->Kind, _look.Slot);
    return fit == Fit::Shorts ? 0 : fit == Fit::Capri ? 1 : 2;
  }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {200, 680, 400, 720}, 7, SaltOf("Pantaloni")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeTrousersArt() { return std::make_unique<TrousersArt>(); }

}  // namespace tools
