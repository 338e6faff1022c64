// Obraji: blush on the cheeks: soft circles, hearts, stars or a sunny sweep.
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

enum class Blush { Round, Hearts, Sweep, Stars, Freckles };

class BlushArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {245, 290, 310, 130}; }
  UnitBox ThumbView() const override { return makeup::FACE_VIEW; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    static const Blush KINDS[] = {Blush::Round, Blush::Sweep, Blush::Hearts, Blush::Round, Blush::Stars,
                                  Blush::Freckles, Blush::Sweep, Blush::Hearts, Blush::Round};
    Blush kind = KINDS[size_t(_look.Slot % 9)];
    Rgb color = Rgb::Mix(_look.Colors.Main, Rgb::Hex("#FF6F91"), 0.5);
    if (_look.Of->Kind == Mood::Rock) color = Rgb::Hex("#C2185B");
    for (Pt c : {body::CHEEK_L, body::CHEEK_R}) {
      switch (kind) {
        case Blush::Round: makeup::SoftSpot(_cr, c.x, c.y, 42, 34, color, 0.6); break;
        case Blush::Sweep: makeup::SoftSpot(_cr, c.x + (c.x < 400 ? -8 : 8), c.y - 8, 50, 24, color, 0.55); break;
        case Blush::Hearts:
          makeup::SoftSpot(_cr, c.x, c.y, 40, 32, color, 0.35);
          DrawMotif(_cr, Motif::Heart, c.x, c.y, 30, color.WithAlpha(0.85));
          break;
        case Blush::Stars:
          makeup::SoftSpot(_cr, c.x, c.y, 40, 32, color, 0.35);
          DrawMotif(_cr, Motif::Star, c.x, c.y, 30, _look.Colors.Accent.WithAlpha(0.9));
          break;
        case Blush::Freckles:
          makeup::SoftSpot(_cr, c.x, c.y, 40, 30, color, 0.4);
          SetColor(_cr, Rgb::Hex("#8A4B2E").WithAlpha(0.7));
          for (int k = 0; k < 7; ++k) path::Circle(_cr, c.x - 24 + (k * 17) % 48, c.y - 12 + (k * 11) % 22, 3.2);
          cairo_fill(_cr);
          break;
      }
    }
  }
  void DrawIcon(cairo_t* _cr) const override {
    // A compact with a brush.
    Paint(_cr, [](cairo_t* cr) { path::Circle(cr, 44, 56, 32); }, Look::Of(Rgb::Hex("#F7D9E3")).Line(3));
    Paint(_cr, [](cairo_t* cr) { path::Circle(cr, 44, 56, 22); }, Look::Of(Rgb::Hex("#FF8FA8")).Line(2));
    cairo_save(_cr);
    cairo_translate(_cr, 70, 34);
    cairo_rotate(_cr, 0.7);
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, -5, 0, 10, 40, 4); }, Look::Of(Rgb::Hex("#B07A4F")).Line(2));
    Paint(_cr, [](cairo_t* cr) { path::Ellipse(cr, 0, -8, 10, 14); }, Look::Of(Rgb::Hex("#FFE3EC")).Line(2));
    cairo_restore(_cr);
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeBlushArt() { return std::make_unique<BlushArt>(); }

}  // namespace tools
