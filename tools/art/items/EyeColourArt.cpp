// Ochi: eye colour. The iris is clipped to the eye opening and the lash line drawn again on top, so the
// layer sits on the base face exactly like the default brown eyes do.
#include <cmath>

#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

// Paints irises, pupils and highlights inside the eye openings, for items, the default face and
// the icon alike. DrawEyes handles one eye at a time: it clips to the opening, layers the iris
// from the gradient up to the catchlights, then drops the clip and redraws the lid line.
// EyeColourArt::Draw only decides the colour, pupil and sparkles from the slot and mood. The eye
// white is not part of DrawEyes, so the icon has to supply it.
const Rgb NATURAL[] = {Rgb::Hex("#6B3F22"), Rgb::Hex("#3E7CB1"), Rgb::Hex("#4F8A4B"), Rgb::Hex("#8A6A2E"),
                       Rgb::Hex("#7A5BB5"), Rgb::Hex("#5E7C8A")};

enum class Pupil { Round, Star, Heart };

void DrawEyes(cairo_t* _cr, const Rgb& _iris, Pupil _pupil, bool _sparkles) {
  for (int side : {-1, 1}) {
    Pt c = side < 0 ? body::EYE_L : body::EYE_R;
    // A clip can only shrink, so without this save and its restore the second eye would be cut by
    // the first one's opening.
    cairo_save(_cr);
    body::EyePath(_cr, side);
    cairo_clip(_cr);
    double ix = c.x + side * 2, iy = c.y + 2;
    // The small inner circle sits 8 units below the centre, so the light tone gathers low in the
    // iris and darkens to the rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(ix, iy + 8, 4, ix, iy, 29);
    Rgb light = _iris.Lighter(0.35), dark = _iris.Darker(0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.75, _iris.r, _iris.g, _iris.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    path::Circle(_cr, ix, iy, 29);
    cairo_set_source(_cr, g);
    // Keeps the circle so the stroke below can ring the same path.
    cairo_fill_preserve(_cr);
    // Cairo's source holds its own reference, so ours can be released here.
    cairo_pattern_destroy(g);
    SetColor(_cr, dark.Darker(0.3));
    cairo_set_line_width(_cr, 3);
    cairo_stroke(_cr);
    SetColor(_cr, Rgb::Hex("#1F1412"));
    if (_pupil == Pupil::Star) path::SoftStar(_cr, ix, iy + 1, 15, 7, 5);
    else if (_pupil == Pupil::Heart) path::Heart(_cr, ix, iy + 1, 26);
    else path::Circle(_cr, ix, iy + 1, 13);
    cairo_fill(_cr);
    if (_sparkles) {
      for (int k = 0; k < 5; ++k) {
        // 1.256 is close to a fifth of a full turn in radians, which spaces five glints evenly. At
        // radius 20 they lie between the round pupil's edge at 13 and the rim at 29.
        double a = k * 1.256 + 0.4;
        DrawGlint(_cr, ix + std::cos(a) * 20, iy + std::sin(a) * 20, 9, Rgb{1, 1, 1, 0.85});
      }
    }
    // Catchlights make the eyes lively: a big one up on the outer side, a small one below.
    SetColor(_cr, Rgb{1, 1, 1, 0.95});
    path::Ellipse(_cr, ix - side * 10, iy - 11, 8.5, 9.5);
    cairo_fill(_cr);
    path::Circle(_cr, ix + side * 9, iy + 11, 4);
    cairo_fill(_cr);
    cairo_restore(_cr);
    body::DrawLidLine(_cr, side);
  }
}

class EyeColourArt : public CategoryArt {
 public:
  UnitBox Region() const override { return makeup::EYES_REGION; }
  UnitBox ThumbView() const override { return makeup::EYE_VIEW; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    int slot = _look.Slot;
    // Slot 0 uses a natural colour as it is; slot 7 blends the theme colour with NATURAL[1]. Pick
    // must return 0 to 5 here.
    Rgb iris = slot == 0 ? NATURAL[size_t(_look.Pick(6, 1))] : Rgb::Mix(_look.Colors.Main, NATURAL[size_t(slot % 6)], 0.25);
    if (iris.Luma() > 0.75) iris = iris.Darker(0.35);
    Pupil pupil = Pupil::Round;
    // Tests exact slots, so from slot 8 on the pupils are round and without sparkles.
    if (slot == 2 || slot == 5) pupil = _look.Of->Kind == Mood::Party || _look.Of->Kind == Mood::Candy ? Pupil::Heart : Pupil::Star;
    DrawEyes(_cr, iris, pupil, slot == 1 || slot == 4 || slot == 7);
  }
  void DrawDefault(cairo_t* _cr) const override { DrawEyes(_cr, Rgb::Hex("#5A3420"), Pupil::Round, false); }
  void DrawIcon(cairo_t* _cr) const override {
    cairo_save(_cr);
    cairo_translate(_cr, 50, 50);
    cairo_scale(_cr, 1.15, 1.15);
    cairo_translate(_cr, -body::EYE_L.x, -body::EYE_L.y + 4);
    Paint(_cr, [](cairo_t* cr) { body::EyePath(cr, -1); }, Look::Of(body::EYE_WHITE).Line(3));
    cairo_restore(_cr);
    cairo_save(_cr);
    cairo_translate(_cr, 50, 50);
    cairo_scale(_cr, 1.15, 1.15);
    cairo_translate(_cr, -body::EYE_L.x, -body::EYE_L.y + 4);
    cairo_save(_cr);
    // DrawEyes paints both eyes; this outer clip keeps just the left one. It also trims the lid
    // line, which is why that is drawn again after the restore.
    body::EyePath(_cr, -1);
    cairo_clip(_cr);
    DrawEyes(_cr, Rgb::Hex("#3E7CB1"), Pupil::Round, false);
    cairo_restore(_cr);
    body::DrawLidLine(_cr, -1, 8);
    cairo_restore(_cr);
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeEyeColourArt() { return std::make_unique<EyeColourArt>(); }

}  // namespace tools
