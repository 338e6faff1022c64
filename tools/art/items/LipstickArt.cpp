// Ruj: lipstick. Covers the lips of the smile exactly, with gloss, glitter or two tones.
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

enum class Finish { Matte, Gloss, Glitter, Ombre };

// The lips of the smile (tools/art/Body.h), so every lipstick fits every model; the opening of the
// mouth stays clear and the teeth show through.
void DrawLips(cairo_t* _cr, const Rgb& _color, const Rgb& _second, Finish _finish) {
  Look look = Look::Of(_color).Line(2.5);
  look.ShadeX = 0;
  look.ShadeY = -5;
  if (_finish == Finish::Ombre) {
    look.Pattern = [&](cairo_t* cr) {
      path::Ellipse(cr, 400, 386, 26, 22);
      SetColor(cr, _second.WithAlpha(0.85));
      cairo_fill(cr);
    };
  }
  cairo_push_group(_cr);
  Paint(_cr, body::LipsOuterPath, look);
  if (_finish == Finish::Gloss || _finish == Finish::Ombre) {
    SetColor(_cr, Rgb{1, 1, 1, 0.75});
    path::Ellipse(_cr, 414, 405, 9, 2.6);
    cairo_fill(_cr);
    path::Ellipse(_cr, 384, 366, 6, 1.8);
    cairo_fill(_cr);
  }
  if (_finish == Finish::Glitter) {
    static const Pt GLINTS[] = {{368, 372}, {384, 366}, {416, 366}, {432, 372}, {372, 393}, {388, 405}, {412, 405}, {428, 393}, {400, 408}};
    for (auto p : GLINTS) DrawGlint(_cr, p.x, p.y, 7, Rgb{1, 1, 1, 0.95});
  }
  // Clears the opening whatever colour was last set: DEST_OUT removes as much as the source is opaque.
  cairo_set_operator(_cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source_rgba(_cr, 0, 0, 0, 1);
  cairo_new_path(_cr);
  body::MouthOpeningPath(_cr);
  cairo_fill(_cr);
  cairo_pop_group_to_source(_cr);
  cairo_paint(_cr);
  StrokeLine(_cr, body::MouthOpeningPath, _color.Outline(), 2.5);
}

class LipstickArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {340, 345, 120, 70}; }
  UnitBox ThumbView() const override { return makeup::MOUTH_VIEW; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    static const Finish FINISHES[] = {Finish::Gloss, Finish::Matte, Finish::Glitter, Finish::Ombre, Finish::Gloss,
                                      Finish::Matte, Finish::Glitter, Finish::Gloss, Finish::Ombre};
    // Lips read as lips only in the pink, red, coral and berry family; the theme tints them.
    static const char* LIP_BASES[] = {"#E0405E", "#FF6F91", "#C2185B", "#FF7F6B", "#B5479E", "#E8848F"};
    Rgb color = Rgb::Mix(Rgb::Hex(LIP_BASES[size_t(_look.Slot + _look.Pick(6, 3)) % 6]), _look.Colors.Main, 0.25);
    if (_look.Of->Kind == Mood::Rock) color = _look.Slot == 1 ? Rgb::Hex("#5B1A4A") : Rgb::Mix(color, Rgb::Hex("#7B2FF7"), 0.3);
    DrawLips(_cr, color, _look.Colors.Accent, FINISHES[size_t(_look.Slot % 9)]);
  }
  void DrawIcon(cairo_t* _cr) const override {
    cairo_save(_cr);
    cairo_translate(_cr, 50, 52);
    cairo_rotate(_cr, 0.35);
    Paint(_cr, [](cairo_t* cr) {
      cairo_move_to(cr, -12, -6);
      cairo_line_to(cr, -12, -30);
      cairo_line_to(cr, 12, -40);
      cairo_line_to(cr, 12, -6);
      cairo_close_path(cr);
    }, Look::Of(Rgb::Hex("#E0405E")).Line(3));
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, -16, -8, 32, 14, 3); }, Look::Of(Rgb::Hex("#F2C94C")).Line(3));
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, -18, 4, 36, 36, 6); }, Look::Of(Rgb::Hex("#6C4AB6")).Line(3));
    cairo_restore(_cr);
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeLipstickArt() { return std::make_unique<LipstickArt>(); }

}  // namespace tools
