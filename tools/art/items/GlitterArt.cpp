// Sclipici: glitter and face gems along the cheekbones and the outer corners of the eyes.
#include <cmath>

#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

// Places gems and glints round both eyes in one of four patterns, repeating every four slots.
// GlitterArt::Draw lays out each pattern once, as distances from the eye point, and a sign per
// side mirrors it. Positions come from fixed formulas and not from random numbers, so an item
// looks the same each time it is drawn.
enum class Sparkle { Arc, Dust, Gems, Tears };

class GlitterArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {240, 190, 320, 230}; }
  UnitBox ThumbView() const override { return makeup::FACE_VIEW; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    static const Sparkle KINDS[] = {Sparkle::Arc, Sparkle::Dust, Sparkle::Gems, Sparkle::Tears};
    Sparkle kind = KINDS[size_t(_look.Slot % 4)];
    Rgb a = _look.Colors.Main, b = _look.Colors.Accent;
    for (int side : {-1, 1}) {
      Pt e = side < 0 ? body::EYE_L : body::EYE_R;
      // Subtracting a multiple of s moves outward, away from the nose, on either side.
      double s = side < 0 ? 1 : -1;
      switch (kind) {
        case Sparkle::Arc:
          for (int k = 0; k < 5; ++k) {
            double t = k / 4.0;
            // The sine bows the row outward as it climbs: with the extra 18 below, gems sit 48
            // units out at the bottom, about 66 in the middle and 64 at the top.
            double x = e.x - s * (30 + 20 * std::sin(t * 2.2)), y = e.y + 50 - t * 60;
            DrawMotif(_cr, Motif::Gem, x - s * 18, y, 14 - k, k % 2 ? a : b);
          }
          break;
        case Sparkle::Dust:
          for (int k = 0; k < 12; ++k) {
            // Keeps the dust 10 to 65 units out and 44 to 77 below the eye. For k = 5 that is 13
            // out and 61 down.
            double x = e.x - s * (10 + (k * 23) % 56), y = e.y + 44 + (k * 17) % 34;
            DrawGlint(_cr, x, y, 8 + k % 3 * 4, k % 3 ? Rgb{1, 1, 1, 0.9} : a.Lighter(0.3));
          }
          break;
        case Sparkle::Gems:
          // The item's own motif sits at the outer corner, with a smaller gem above and below it.
          DrawMotif(_cr, _look.Mark, e.x - s * 62, e.y - 6, 22, a);
          DrawMotif(_cr, Motif::Gem, e.x - s * 58, e.y + 24, 14, b);
          DrawMotif(_cr, Motif::Gem, e.x - s * 50, e.y - 34, 12, b);
          break;
        case Sparkle::Tears:
          // Each gem is 12 further out and 10 lower than the last, and the middle one takes the
          // accent.
          for (int k = 0; k < 3; ++k) DrawMotif(_cr, Motif::Gem, e.x - s * (14 + k * 12), e.y + 46 + k * 10, 12, k == 1 ? b : a);
          break;
      }
    }
  }
  void DrawIcon(cairo_t* _cr) const override {
    DrawMotif(_cr, Motif::Gem, 50, 56, 54, Rgb::Hex("#7FD8FF"));
    DrawGlint(_cr, 22, 26, 22, Rgb::Hex("#FFD43B"));
    DrawGlint(_cr, 80, 30, 16, Rgb::Hex("#FF8CC6"));
    DrawGlint(_cr, 78, 84, 14, Rgb::Hex("#FFD43B"));
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeGlitterArt() { return std::make_unique<GlitterArt>(); }

}  // namespace tools
