// Lights: light effects laid over a photo in the album editor. The layer stretches the sprite over the
// whole photo, so each is drawn on a 432 x 768 box (9:16) with alpha, soft enough to be scaled up.
#include <cmath>

#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

// Paints one of eight light effects, chosen by the item's index, over a box of W by H. Draw seeds
// a small generator from that index and passes the seed by reference through Unit and Next, so
// each draw moves it on and no state outlives the call. Scattered effects take positions and sizes
// from it, while the rays, rainbow and light leak use fixed geometry.
constexpr double W = 432, H = 768;

unsigned Next(unsigned& _s) {
  // A linear congruential step that relies on unsigned wrap-around. The low bits of such a
  // generator repeat quickly, so the result drops eight of them.
  _s = _s * 1664525u + 1013904223u;
  return _s >> 8;
}
// Gives 0 up to 0.9999, never 1.
double Unit(unsigned& _s) { return (Next(_s) % 10000) / 10000.0; }

class LightsArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {0, 0, W, H}; }
  bool OnBody() const override { return false; }
  bool ThumbOnPhoto() const override { return true; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    unsigned seed = 12345u + unsigned(_look.Index) * 7919u;
    // Index 1 is the bokeh, and index 9 comes back to it with another seed, so the spots land
    // elsewhere.
    switch ((_look.Index - 1) % 8) {
      case 0:  // warm bokeh
        for (int i = 0; i < 26; ++i) {
          double x = Unit(seed) * W, y = Unit(seed) * H, r = 14 + Unit(seed) * 36;
          makeup::SoftSpot(_cr, x, y, r, r, Rgb::Hex(i % 2 ? "#FFD27A" : "#FF9EC4"), 0.55);
        }
        break;
      case 1:  // sparkles
        for (int i = 0; i < 40; ++i) DrawGlint(_cr, Unit(seed) * W, Unit(seed) * H, 10 + Unit(seed) * 34, Rgb{1, 1, 1, 0.9});
        break;
      case 2: {  // sun rays from the top corner
        // The glow fades to nothing at 0.9 H, while the rays run on to 1.2 H, so their cut ends
        // stay invisible.
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, H * 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
        for (int k = 0; k < 7; ++k) {
          // Seven rays from 0.15 to 1.35 radians, each 0.1 wide, stay within the quarter turn that
          // faces into the photo.
          double a = 0.15 + k * 0.2;
          cairo_move_to(_cr, 0, 0);
          cairo_line_to(_cr, std::cos(a - 0.05) * H * 1.2, std::sin(a - 0.05) * H * 1.2);
          cairo_line_to(_cr, std::cos(a + 0.05) * H * 1.2, std::sin(a + 0.05) * H * 1.2);
          cairo_close_path(_cr);
        }
        cairo_set_source(_cr, g);
        cairo_fill(_cr);
        // The context holds its own reference to the pattern; this releases ours.
        cairo_pattern_destroy(g);
        break;
      }
      case 3:  // floating hearts
        for (int i = 0; i < 18; ++i)
          DrawMotif(_cr, Motif::Heart, Unit(seed) * W, Unit(seed) * H, 24 + Unit(seed) * 40, Rgb::Hex("#FF7FB5").WithAlpha(0.7));
        break;
      case 4:  // stars
        for (int i = 0; i < 22; ++i)
          DrawMotif(_cr, Motif::Star, Unit(seed) * W, Unit(seed) * H, 20 + Unit(seed) * 36, Rgb::Hex("#FFE066").WithAlpha(0.85));
        break;
      case 5: {  // rainbow beam
        static const char* BANDS[] = {"#FF6B6B", "#FFA94D", "#FFE066", "#69DB7C", "#4DABF7", "#9775FA"};
        for (int i = 0; i < 6; ++i) {
          Rgb c = Rgb::Hex(BANDS[i]);
          cairo_new_path(_cr);
          cairo_arc(_cr, W * 0.5, H * 0.62, 330 - i * 22, 3.14159, 2 * 3.14159);
          // Running the inner arc backwards closes a band 22 units thick. The next band starts at
          // the radius where this one ends: 330 to 308, then 308 to 286.
          cairo_arc_negative(_cr, W * 0.5, H * 0.62, 308 - i * 22, 2 * 3.14159, 3.14159);
          cairo_close_path(_cr);
          SetColor(_cr, c.WithAlpha(0.45));
          cairo_fill(_cr);
        }
        break;
      }
      case 6:  // snow
        for (int i = 0; i < 60; ++i) {
          double r = 3 + Unit(seed) * 8;
          makeup::SoftSpot(_cr, Unit(seed) * W, Unit(seed) * H, r, r, Rgb{1, 1, 1, 1}, 0.95);
        }
        for (int i = 0; i < 8; ++i) DrawMotif(_cr, Motif::Snowflake, Unit(seed) * W, Unit(seed) * H, 30 + Unit(seed) * 20, Rgb{1, 1, 1, 0.9});
        break;
      default: {  // light leak: a warm glow from the side
        // Both glows are centred on a side edge, so only their inner halves fall on the photo.
        makeup::SoftSpot(_cr, W, H * 0.3, W * 0.9, H * 0.5, Rgb::Hex("#FF8A5B"), 0.6);
        makeup::SoftSpot(_cr, 0, H * 0.85, W * 0.7, H * 0.35, Rgb::Hex("#FFD27A"), 0.5);
        break;
      }
    }
  }
  void DrawIcon(cairo_t* _cr) const override {
    DrawMotif(_cr, Motif::Sun, 50, 50, 80, Rgb::Hex("#FFD43B"));
    DrawGlint(_cr, 84, 20, 22, Rgb::Hex("#FFFFFF"));
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeLightsArt() { return std::make_unique<LightsArt>(); }

}  // namespace tools
