// Stamps: stickers for photos, in four families (Inimi hearts, Stele stars, Flori flowers, Animale
// animal faces). Each is a 300 x 300 picture with a white sticker border.
#include <cmath>

#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/art/items/ItemArts.h"

namespace tools {

namespace {

// Side of the square canvas. Region, the icon's scale and the centre used by DrawFamily follow it,
// but AnimalFace has its own fixed numbers for 300.
constexpr double S = 300;

// Users of this table take the index modulo 10, so a change in its length must be matched there.
const char* COLOURS[] = {"#FF5C8A", "#FFB020", "#4DD4C6", "#9B6BFF", "#FF7F6B", "#4DABF7", "#51CF66", "#FF8CC6", "#FFD43B", "#C77DFF"};

// A cute animal face: _kind picks cat, bunny, bear, panda, fox, frog, unicorn, chick, pig, owl.
void AnimalFace(cairo_t* _cr, int _kind, const Rgb& _color) {
  // The face sits 12 below the middle of the canvas to leave room above: the unicorn's horn ends
  // at y 12.
  double cx = 150, cy = 162;
  Rgb fur = _color;
  switch (_kind % 10) {
    case 0: fur = Rgb::Hex("#FFB86B"); break;
    case 1: fur = Rgb::Hex("#FFFFFF"); break;
    case 2: fur = Rgb::Hex("#B07A4F"); break;
    case 3: fur = Rgb::Hex("#FFFFFF"); break;
    case 4: fur = Rgb::Hex("#FF8A3D"); break;
    case 5: fur = Rgb::Hex("#7ED957"); break;
    case 6: fur = Rgb::Hex("#FFF5FB"); break;
    case 7: fur = Rgb::Hex("#FFE066"); break;
    case 8: fur = Rgb::Hex("#FFB3C7"); break;
    default: fur = Rgb::Hex("#A47148"); break;
  }
  Look look = Look::Of(fur).Line(5);
  // Kinds repeat after ten, so 12 draws the bear again.
  int k = _kind % 10;
  // Ears first, behind the head.
  auto ears = [&](cairo_t* cr) {
    for (int side : {-1, 1}) {
      double ex = cx + side * 62;
      if (k == 0 || k == 4 || k == 9) path::Polygon(cr, {{ex - 30, cy - 50}, {ex + side * 8, cy - 118}, {ex + 30, cy - 60}});
      else if (k == 1) path::Ellipse(cr, cx + side * 34, cy - 110, 22, 58);
      else if (k == 2 || k == 3 || k == 8) path::Circle(cr, ex, cy - 62, 28);
      else if (k == 5) path::Circle(cr, cx + side * 44, cy - 66, 30);
    }
  };
  // The unicorn and the chick have no ears. Ears and horn reach below the top of the head at y 80,
  // and the head painted next hides their lower ends.
  if (k != 6 && k != 7) Paint(_cr, ears, look);
  if (k == 6) Paint(_cr, [&](cairo_t* cr) { path::Polygon(cr, {{cx - 16, cy - 70}, {cx, cy - 150}, {cx + 16, cy - 70}}); }, Look::Of(Rgb::Hex("#FFD43B")).Line(4));
  Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, cx, cy, 92, 82); }, look);
  // The panda's patches go between head and eyes; at 24 by 28 they leave a dark rim round eyes of
  // 13 by 15.
  if (k == 3)
    for (int side : {-1, 1}) Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, cx + side * 36, cy - 6, 24, 28); }, Look::Of(Rgb::Hex("#2B2B35")).Line(2));
  // Big shiny eyes and rosy cheeks, the same for every animal.
  for (int side : {-1, 1}) {
    SetColor(_cr, Rgb::Hex("#2B2233"));
    path::Ellipse(_cr, cx + side * 34, cy - 6, 13, 15);
    cairo_fill(_cr);
    SetColor(_cr, Rgb{1, 1, 1, 1});
    // The shift of -4 is not multiplied by side, so both eyes catch the light from the upper left.
    path::Circle(_cr, cx + side * 34 - 4, cy - 11, 5);
    cairo_fill(_cr);
    SetColor(_cr, Rgb::Hex("#FF7F9F").WithAlpha(0.6));
    path::Ellipse(_cr, cx + side * 58, cy + 22, 16, 10);
    cairo_fill(_cr);
  }
  // Beak for chick and owl, snout for the pig, nose and mouth for the other seven.
  if (k == 7 || k == 9) {
    Paint(_cr, [&](cairo_t* cr) { path::Polygon(cr, {{cx - 14, cy + 16}, {cx + 14, cy + 16}, {cx, cy + 36}}); }, Look::Of(Rgb::Hex("#FF9F1C")).Line(3));
  } else if (k == 8) {
    Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, cx, cy + 26, 26, 18); }, Look::Of(Rgb::Hex("#FF8FB0")).Line(3));
  } else {
    SetColor(_cr, Rgb::Hex("#2B2233"));
    path::Ellipse(_cr, cx, cy + 18, 9, 6);
    cairo_fill(_cr);
    // The second curve starts where the first ends, at (150, 190) just under the nose, so one
    // move_to is enough for both halves of the smile.
    StrokeLine(_cr, [&](cairo_t* cr) {
      cairo_move_to(cr, cx - 16, cy + 30);
      cairo_curve_to(cr, cx - 8, cy + 40, cx, cy + 36, cx, cy + 28);
      cairo_curve_to(cr, cx, cy + 36, cx + 8, cy + 40, cx + 16, cy + 30);
    }, Rgb::Hex("#2B2233"), 4);
  }
}

class StampArt : public CategoryArt {
 public:
  explicit StampArt(StampFamily _family) : family(_family) {}
  UnitBox Region() const override { return {0, 0, S, S}; }
  bool OnBody() const override { return false; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    // Index counts from 1, while the colours and the variants in DrawFamily count from 0: Index 11
    // gives i = 10 and the first colour again.
    int i = _look.Index - 1;
    Rgb color = Rgb::Hex(COLOURS[size_t(i) % 10]);
    // The white sticker edge: the same drawing, fatter, in white, under the coloured one.
    cairo_push_group(_cr);
    // Drawn into a group first, so the whole picture becomes one pattern that can serve both as
    // mask and as paint.
    DrawFamily(_cr, i, color);
    cairo_pop_group_to_source(_cr);
    cairo_pattern_t* art = cairo_get_source(_cr);
    // cairo_get_source only lends the pattern. This reference keeps it alive while the source
    // changes below, and the destroy at the end gives it back.
    cairo_pattern_reference(art);
    // Outline by stamping the art's silhouette in white around itself.
    for (int k = 0; k < 16; ++k) {
      // Sixteen steps of pi / 8 make a full turn, giving a border about 9 units wide; k = 4 shifts
      // the silhouette straight down by 9.
      double a = k * 3.14159 / 8;
      cairo_save(_cr);
      cairo_translate(_cr, std::cos(a) * 9, std::sin(a) * 9);
      cairo_set_source_rgba(_cr, 1, 1, 1, 1);
      // The mask uses only the art's opacity, so its colours do not reach the border. It follows
      // the translation, which the restore undoes before the next step.
      cairo_mask(_cr, art);
      cairo_restore(_cr);
    }
    // The coloured art goes on last and unshifted, covering the white except at the rim.
    cairo_set_source(_cr, art);
    cairo_paint(_cr);
    cairo_pattern_destroy(art);
  }
  void DrawIcon(cairo_t* _cr) const override {
    cairo_save(_cr);
    // Brings the 300-unit picture down to 100. The icon is the family's variant 0, drawn directly
    // and so without the white border.
    cairo_scale(_cr, 100 / S, 100 / S);
    DrawFamily(_cr, 0, Rgb::Hex(COLOURS[0]));
    cairo_restore(_cr);
  }

 private:
  // _i counts from 0, and remainders with different periods keep neighbouring stamps apart. Heart
  // 5 has size 180, a small second heart in colour 8 and a glint; the offset of 3 keeps the second
  // colour different from the first.
  void DrawFamily(cairo_t* _cr, int _i, const Rgb& _color) const {
    double c = S / 2;
    switch (family) {
      case StampFamily::Hearts:
        DrawMotif(_cr, Motif::Heart, c, c + 6, 220 - (_i % 3) * 20, _color);
        if (_i % 2) DrawMotif(_cr, Motif::Heart, c + 70, c - 70, 70, Rgb::Hex(COLOURS[size_t(_i + 3) % 10]));
        if (_i % 3 == 2) DrawGlint(_cr, c - 50, c - 40, 40, Rgb{1, 1, 1, 0.9});
        break;
      case StampFamily::Stars:
        // Every fourth one is a moon: 3 is a moon of size 200 alone, 7 the same with a small star
        // beside it.
        DrawMotif(_cr, _i % 4 == 3 ? Motif::Moon : Motif::Star, c, c, 230 - (_i % 2) * 30, _color);
        if (_i % 3 == 1) DrawMotif(_cr, Motif::Star, c + 80, c - 80, 60, Rgb::Hex("#FFE066"));
        break;
      case StampFamily::Flowers:
        // Every fifth one is a butterfly: 4 has size 205 and no leaf, 9 has size 220 and a leaf.
        DrawMotif(_cr, _i % 5 == 4 ? Motif::Butterfly : Motif::Flower, c, c, 220 - (_i % 3) * 15, _color);
        if (_i % 2) DrawMotif(_cr, Motif::Leaf, c - 80, c + 80, 80, Rgb::Hex("#51CF66"));
        break;
      case StampFamily::Animals:
        AnimalFace(_cr, _i, _color);
        break;
    }
  }
  StampFamily family;
};

}  // namespace

std::unique_ptr<CategoryArt> MakeStampArt(StampFamily _family) { return std::make_unique<StampArt>(_family); }

}  // namespace tools
