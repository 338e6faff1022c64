// Filter: colour filters over a photo in the album editor. The filter layer shows its sprite at the
// sprite's own size, so the scene scales it: each filter is a 270 x 480 picture meant to be shown at
// scale 4 over the 1080 x 1920 photo (see tools/README.md). Smooth gradients survive the scaling.
#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"

namespace tools {

namespace {

constexpr double W = 270, H = 480;

void Linear(cairo_t* _cr, double _y0, double _y1, const Rgb& _a, const Rgb& _b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, _y0, 0, _y1);
  cairo_pattern_add_color_stop_rgba(g, 0, _a.r, _a.g, _a.b, _a.a);
  cairo_pattern_add_color_stop_rgba(g, 1, _b.r, _b.g, _b.b, _b.a);
  cairo_rectangle(_cr, 0, 0, W, H);
  cairo_set_source(_cr, g);
  cairo_fill(_cr);
  cairo_pattern_destroy(g);
}

void Vignette(cairo_t* _cr, const Rgb& _c, double _alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, H / 2, H * 0.25, W / 2, H / 2, H * 0.62);
  cairo_pattern_add_color_stop_rgba(g, 0, _c.r, _c.g, _c.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, _c.r, _c.g, _c.b, _alpha);
  cairo_rectangle(_cr, 0, 0, W, H);
  cairo_set_source(_cr, g);
  cairo_fill(_cr);
  cairo_pattern_destroy(g);
}

class FilterArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {0, 0, W, H}; }
  bool OnBody() const override { return false; }
  bool ThumbOnPhoto() const override { return true; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    switch ((_look.Index - 1) % 8) {
      case 0: Linear(_cr, 0, H, Rgb::Hex("#FFB34D").WithAlpha(0.28), Rgb::Hex("#FF7A59").WithAlpha(0.28)); break;     // warm
      case 1: Linear(_cr, 0, H, Rgb::Hex("#6EC6FF").WithAlpha(0.3), Rgb::Hex("#7A8CFF").WithAlpha(0.3)); break;       // cool
      case 2: Linear(_cr, 0, H, Rgb::Hex("#FF8FC8").WithAlpha(0.32), Rgb::Hex("#FFC1E0").WithAlpha(0.22)); break;     // pink
      case 3:                                                                                                          // vintage
        Linear(_cr, 0, H, Rgb::Hex("#C8A26B").WithAlpha(0.35), Rgb::Hex("#A9793F").WithAlpha(0.35));
        Vignette(_cr, Rgb::Hex("#4A3220"), 0.55);
        break;
      case 4: Vignette(_cr, Rgb::Hex("#1E1433"), 0.65); break;                                                        // vignette
      case 5: Linear(_cr, 0, H, Rgb::Hex("#B9A2FF").WithAlpha(0.35), Rgb::Hex("#FFD6F0").WithAlpha(0.3)); break;      // dreamy
      case 6: Linear(_cr, 0, H, Rgb::Hex("#7CF2C8").WithAlpha(0.28), Rgb::Hex("#B8FFDF").WithAlpha(0.2)); break;      // mint
      default: Linear(_cr, 0, H, Rgb::Hex("#FF6F61").WithAlpha(0.35), Rgb::Hex("#FFD54F").WithAlpha(0.3)); break;     // sunset
    }
  }
  void DrawIcon(cairo_t* _cr) const override {
    // Three overlapping colour discs.
    const char* C[] = {"#FF8FC8", "#6EC6FF", "#FFD43B"};
    for (int i = 0; i < 3; ++i) {
      double x = 50 + (i == 0 ? -14 : i == 1 ? 14 : 0), y = 44 + (i == 2 ? 24 : 0);
      Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, x, y, 26); }, Look::Of(Rgb::Hex(C[i]).WithAlpha(0.8)).NoOutline());
    }
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeFilterArt() { return std::make_unique<FilterArt>(); }

}  // namespace tools
