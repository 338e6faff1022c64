// Obraji: blush on the cheeks: soft circles, hearts, stars, flowers, a rainbow or a sunny sweep.
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

enum class Blush { Round, Sweep, Hearts, Stars, Freckles, Flowers, Dots, Rainbow, Glow };

// Nine looks, so that a Looks level's items, and each run of nine items of the Events sheet, all differ.
constexpr Blush KINDS[] = {Blush::Round, Blush::Hearts, Blush::Sweep, Blush::Stars, Blush::Freckles,
                           Blush::Flowers, Blush::Dots, Blush::Rainbow, Blush::Glow};

class BlushArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {245, 290, 310, 130}; }
  // A close-up of one cheek, so the picker's little pictures show the blush large enough to tell apart.
  UnitBox ThumbView() const override { return {240, 270, 160, 160}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    Blush kind = KINDS[size_t((_look.Index - 1) % 9)];
    // Rosy enough to show on the fairest skin, whatever the theme's pastels.
    Rgb color = Rgb::Mix(_look.Colors.Main, Rgb::Hex("#FF4F7F"), 0.6);
    if (_look.Of->Kind == Mood::Rock) color = Rgb::Hex("#C2185B");
    if (color.Luma() > 0.6) color = color.Darker(0.18);
    Rgb accent = _look.Colors.Accent.Luma() > 0.85 ? _look.Colors.Main : _look.Colors.Accent;
    for (Pt c : {body::CHEEK_L, body::CHEEK_R}) {
      double out = c.x < 400 ? -1 : 1;
      switch (kind) {
        case Blush::Round:
          // Rosy apples: a round patch with a soft rim and a little shine.
          makeup::SoftSpot(_cr, c.x, c.y, 46, 40, color, 0.5);
          SetColor(_cr, color.WithAlpha(0.55));
          path::Circle(_cr, c.x, c.y, 28);
          cairo_fill(_cr);
          SetColor(_cr, Rgb{1, 1, 1, 0.8});
          path::Circle(_cr, c.x - out * 10, c.y - 10, 6);
          cairo_fill(_cr);
          break;
        case Blush::Sweep:
          // Three brush strokes swept up towards the temple.
          for (int k = 0; k < 3; ++k)
            StrokeLine(_cr, [&](cairo_t* cr) {
              double y = c.y + 14 - k * 14;
              cairo_move_to(cr, c.x - out * 30, y + 8);
              cairo_line_to(cr, c.x + out * 26, y - 16);
            }, color.WithAlpha(0.8), 9);
          break;
        case Blush::Hearts:
          makeup::SoftSpot(_cr, c.x, c.y, 40, 32, color, 0.35);
          DrawMotif(_cr, Motif::Heart, c.x, c.y, 36, color.WithAlpha(0.9));
          break;
        case Blush::Stars:
          makeup::SoftSpot(_cr, c.x, c.y, 40, 32, color, 0.35);
          DrawMotif(_cr, Motif::Star, c.x, c.y, 38, accent.WithAlpha(0.95));
          break;
        case Blush::Freckles:
          // Painted-on freckles in a rosy brown that shows on light and deep skin alike.
          SetColor(_cr, Rgb::Hex("#A8553F").WithAlpha(0.9));
          for (Pt d : {Pt{-28, -14}, Pt{-12, -20}, Pt{6, -16}, Pt{24, -10}, Pt{-22, 0}, Pt{-4, -4}, Pt{14, 2}, Pt{30, 8},
                       Pt{-14, 14}, Pt{4, 12}, Pt{20, 20}, Pt{-30, 16}})
            path::Circle(_cr, c.x + d.x * -out, c.y + d.y, 4.2);
          cairo_fill(_cr);
          break;
        case Blush::Flowers:
          makeup::SoftSpot(_cr, c.x, c.y, 38, 30, color, 0.3);
          DrawMotif(_cr, Motif::Flower, c.x - out * 6, c.y + 2, 34, color);
          DrawMotif(_cr, Motif::Flower, c.x + out * 20, c.y - 18, 20, accent);
          break;
        case Blush::Dots:
          for (int k = 0; k < 3; ++k)
            Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, c.x - 18 + k * 18, c.y + (k == 1 ? -10 : 6), 9); },
                  Look::Of(k == 1 ? accent : color).Line(2));
          break;
        case Blush::Rainbow: {
          static const char* BANDS[] = {"#FF6B8A", "#FFD43B", "#6CD4A0"};
          for (int k = 0; k < 3; ++k)
            StrokeLine(_cr, [&](cairo_t* cr) {
              cairo_new_sub_path(cr);
              cairo_arc(cr, c.x, c.y + 18, 34 - k * 8, 3.14159 * 1.1, 3.14159 * 1.9);
            }, Rgb::Hex(BANDS[k]).WithAlpha(0.9), 7);
          break;
        }
        case Blush::Glow:
          // A peachy glow with a shimmer on the cheekbone.
          makeup::SoftSpot(_cr, c.x, c.y - 4, 50, 38, Rgb::Mix(color, Rgb::Hex("#FFB38A"), 0.5), 0.7);
          for (int k = 0; k < 6; ++k)
            DrawGlint(_cr, c.x - out * (26 - k * 11), c.y - 24 + (k % 2) * 14 + k * 3, 18 - (k % 3) * 4, Rgb{1, 1, 1, 0.95});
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
