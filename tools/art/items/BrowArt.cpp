// Sprancene: eyebrows. The base face has none, so the default brows are an item of their own.
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

// Paints the pair of eyebrows on the base face, with shape, colour and an optional gem chosen from
// an item's slot and mood. Items, the default brows and the category icon all go through
// DrawBrows, which builds one outline per side and mirrors it. BrowArt keeps no state, so its
// output depends just on the look passed in.
struct BrowShape {
  double Thick;  // at the inner end
  double Arch;   // lift of the peak
  double Length;
};

// Offsets multiplied by s mirror the outline: positive ones point to the nose, negative ones to
// the temple. The points follow the top edge to a single tail point and return underneath, which
// tapers the brow. With Thick 7 the inner end runs from c.y + 6 to c.y + 13.
void DrawBrows(cairo_t* _cr, const BrowShape& _shape, const Rgb& _color, bool _sparkle, Motif _gem) {
  for (int side : {-1, 1}) {
    Pt c = side < 0 ? body::BROW_L : body::BROW_R;
    double s = side < 0 ? 1 : -1;
    double t = _shape.Thick, a = _shape.Arch, l = _shape.Length;
    auto brow = [&](cairo_t* cr) {
      path::Smooth(cr, {{c.x + 34 * s, c.y + 6}, {c.x + 10 * s, c.y - a - t * 0.5}, {c.x - 16 * s, c.y - a - t * 0.35},
                        {c.x - l * s, c.y + 2}, {c.x - 14 * s, c.y - a + t * 0.35}, {c.x + 12 * s, c.y - a + t * 0.55},
                        {c.x + 34 * s, c.y + 6 + t}},
                   0.9);
    };
    Look look = Look::Of(_color).Line(2);
    look.ShadeX = 0;
    look.ShadeY = -3;
    look.HighlightAlpha = 0.2;
    Paint(_cr, brow, look);
    if (_sparkle) DrawMotif(_cr, _gem, c.x - 20 * s, c.y - a - 16, 16, Rgb::Hex("#FFE066"));
  }
}

const Rgb BROWN = Rgb::Hex("#3B2219");
const Rgb SOFT_BROWN = Rgb::Hex("#4A2C20");

class BrowArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {270, 170, 260, 110}; }
  UnitBox ThumbView() const override { return {276, 180, 140, 140}; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    static const BrowShape SHAPES[] = {{9, 12, 44}, {7, 15, 46}, {11, 9, 42}, {8, 17, 48}, {10, 13, 40}};
    int slot = _look.Slot;
    // Slot must not be negative, or the index leaves the array.
    auto& shape = SHAPES[size_t(slot % 5)];
    const auto& hair = _look.Of->Hair;
    // Needs a non-empty hair palette for the modulo. Slot 3 is plain brown, while slot 5 takes a
    // hair colour and also gets the gem.
    Rgb color = slot % 3 == 0 ? BROWN : hair[size_t(slot) % hair.size()];
    if (color.Luma() > 0.8) color = color.Darker(0.2);
    bool sparkle = slot % 3 == 2;
    Motif gem = _look.Of->Kind == Mood::Rock ? Motif::Bolt : _look.Of->Kind == Mood::Party ? Motif::Heart : Motif::Star;
    DrawBrows(_cr, shape, color, sparkle, gem);
  }
  // Soft, raised and thin: the friendly look of the default face.
  void DrawDefault(cairo_t* _cr) const override { DrawBrows(_cr, {7, 13, 44}, SOFT_BROWN, false, Motif::Star); }
  void DrawIcon(cairo_t* _cr) const override {
    cairo_save(_cr);
    cairo_translate(_cr, 50, 58);
    cairo_scale(_cr, 1.2, 1.2);
    // Cairo applies the latest transform first: BROW_L moves to the origin, is scaled, then lands
    // at (50, 58).
    cairo_translate(_cr, -body::BROW_L.x, -body::BROW_L.y);
    DrawBrows(_cr, {15, 12, 46}, BROWN, false, Motif::Star);
    cairo_restore(_cr);
    // A brow pencil beside it.
    cairo_save(_cr);
    cairo_translate(_cr, 58, 30);
    cairo_rotate(_cr, -0.6);
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, -34, -7, 56, 14, 5); }, Look::Of(Rgb::Hex("#C77DFF")).Line(2.5));
    Paint(_cr, [](cairo_t* cr) { path::Polygon(cr, {{22, -7}, {38, 0}, {22, 7}}); }, Look::Of(Rgb::Hex("#E9C9A0")).Line(2.5));
    cairo_restore(_cr);
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeBrowArt() { return std::make_unique<BrowArt>(); }

}  // namespace tools
