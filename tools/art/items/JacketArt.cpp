// Jacheta: jackets, cardigans, coats and capes. Most are worn open, so the blouse or dress shows
// between the fronts; the closed winter coats are the ones the transparency tables fade most.
#include "tools/art/Body.h"
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/ShapeChoice.h"

namespace tools {

namespace {

using namespace garment;

enum class Cut { Cardigan, Denim, Blazer, Puffer, Coat, Biker, Cape, Bolero, Kimono };

constexpr ShapeChoice<Cut, 9> CUTS{
    {Cut::Bolero, Cut::Denim, Cut::Cardigan},
    {Cut::Kimono, Cut::Denim, Cut::Bolero},
    {Cut::Cape, Cut::Bolero, Cut::Blazer},
    {Cut::Puffer, Cut::Coat, Cut::Cardigan},
    {Cut::Cardigan, Cut::Denim, Cut::Bolero},
    {Cut::Biker, Cut::Denim, Cut::Blazer},
    {Cut::Cardigan, Cut::Denim, Cut::Bolero, Cut::Blazer, Cut::Kimono, Cut::Cape, Cut::Biker, Cut::Coat, Cut::Puffer}};

Cut CutFor(Mood _mood, int _slot) {
  if (auto shape = CUTS.ForEvent(_mood, _slot)) return *shape;
  const auto& GENERAL = CUTS.General;
  switch (_mood) {
    case Mood::Autumn: return _slot % 3 == 0 ? Cut::Coat : GENERAL[size_t(_slot) % 9];
    default: return GENERAL[size_t(_slot + int(_mood)) % 9];
  }
}

// One front of an open jacket: the body outline cut down the middle, _gap from the centre line.
void OpenFronts(cairo_t* _cr, const Bodice& _b, double _gap, const Look& _look) {
  for (int side : {-1, 1}) {
    cairo_save(_cr);
    if (side < 0) cairo_rectangle(_cr, 0, 0, 400 - _gap, 1500);
    else cairo_rectangle(_cr, 400 + _gap, 0, 400, 1500);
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
  UnitBox Region() const override { return {110, 400, 580, 700}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Cut cut = CutFor(_look.Of->Kind, _look.Slot);
    Rgb main = _look.Colors.Main;
    if (cut == Cut::Denim) main = _look.Of->Kind == Mood::Rock ? Rgb::Hex("#2B2B35") : Rgb::Mix(Rgb::Hex("#5B8BD6"), main, 0.15);
    if (cut == Cut::Biker) main = Rgb::Hex("#24232B");
    Look look = Look::Of(main);
    if (cut == Cut::Cardigan) look.Pattern = Pattern{PatternKind::Knit, main.Darker(0.12), main, 1}.Fn();
    if (cut == Cut::Kimono || cut == Cut::Blazer) look.Pattern = _look.Fabric.Fn();
    Bodice b;
    b.Ease = 18;
    b.HemY = 800;
    SleeveKind sleeves = SleeveKind::Long;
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
    }
    if (cut == Cut::Cape) {
      // A cape hangs from the shoulders down the back and over the arms.
      Paint(_cr, [](cairo_t* cr) {
        path::Smooth(cr, {{400, 470}, {300, 478}, {250, 520}, {200, 760}, {180, 1010}, {290, 1030}, {330, 600},
                          {400, 560}, {470, 600}, {510, 1030}, {620, 1010}, {600, 760}, {550, 520}, {500, 478}},
                     0.8);
      }, Look::Of(main).With(_look.Fabric.Fn()));
      Paint(_cr, [](cairo_t* cr) { path::Smooth(cr, {{400, 462}, {330, 470}, {300, 505}, {400, 540}, {500, 505}, {470, 470}}, 0.8); },
            Look::Of(Rgb::Hex("#FFFFFF")).With(Pattern{PatternKind::Dots, Rgb::Hex("#2B2B35"), {}, 0.5}.Fn()));
      DrawMotif(_cr, Motif::Gem, 400, 530, 30, Rgb::Hex("#F2C94C"));
      return;
    }
    Paint(_cr, [&](cairo_t* cr) { SleevePath(cr, sleeves, 0, 14); }, look);
    if (gap <= 0) {
      Paint(_cr, [&](cairo_t* cr) { BodicePath(cr, b); }, look);
    } else {
      OpenFronts(_cr, b, gap, look);
    }
    switch (cut) {
      case Cut::Puffer:
        StrokeLine(_cr, [&](cairo_t* cr) {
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
        StrokeLine(_cr, [](cairo_t* cr) {
          cairo_move_to(cr, 430, 490);
          cairo_line_to(cr, 430, 755);
        }, Rgb::Hex("#C0C0C8"), 4);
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
      case Cut::Bolero:
        Frill(_cr, 400 - 128, 400 - 36, 642, 10, _look.Colors.Second);
        Frill(_cr, 400 + 36, 400 + 128, 642, 10, _look.Colors.Second);
        break;
      default:
        break;
    }
  }
  static bool Long(Cut _cut) { return _cut == Cut::Coat || _cut == Cut::Puffer || _cut == Cut::Kimono || _cut == Cut::Cape; }
  int ParticleSpot(const ItemLook& _look) const override { return Long(CutFor(_look.Of->Kind, _look.Slot)) ? 1 : 0; }
  // Closed coats hide what is under them, so they fade most; open jackets a little.
  double CoverFade(const ItemLook& _look) const override {
    Cut cut = CutFor(_look.Of->Kind, _look.Slot);
    return cut == Cut::Coat || cut == Cut::Puffer ? 0.3 : cut == Cut::Cape ? 0.4 : 0.6;
  }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {170, 430, 460, 430}, 2, SaltOf("Jacheta")); }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeJacketArt() { return std::make_unique<JacketArt>(); }

}  // namespace tools
