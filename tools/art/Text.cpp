/*
 * Measures and draws centred text with cairo, using a regular and a bold face loaded through
 * FreeType. LoadFonts must run first; it fills one shared state, from which Width and Draw take
 * their face, and both throw if that face is absent. Both restore the context's font settings
 * before returning.
 */
#include "tools/art/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>

#include "tools/art/Paint.h"

namespace tools::text {

namespace {

struct Fonts {
  FT_Library Library = nullptr;
  FT_Face Faces[2] = {nullptr, nullptr};
  cairo_font_face_t* Cairo[2] = {nullptr, nullptr};
};

Fonts& State() {
  static Fonts fonts;
  return fonts;
}

std::mutex& LoadMutex() {
  static std::mutex m;
  return m;
}

cairo_font_face_t* Face(bool _bold) {
  auto* f = State().Cairo[_bold ? 1 : 0];
  if (!f) throw std::runtime_error("fonts are not loaded");
  return f;
}

}  // namespace

void LoadFonts(const std::string& _regular, const std::string& _bold) {
  std::lock_guard lock(LoadMutex());
  auto& s = State();
  // The first successful load wins: later calls return here, even with other paths.
  if (s.Cairo[0]) return;
  if (FT_Init_FreeType(&s.Library)) throw std::runtime_error("freetype: cannot start");
  const std::string* files[2] = {&_regular, &_bold};
  for (int i = 0; i < 2; ++i) {
    if (FT_New_Face(s.Library, files[i]->c_str(), 0, &s.Faces[i]))
      throw std::runtime_error(*files[i] + ": cannot open the font");
    s.Cairo[i] = cairo_ft_font_face_create_for_ft_face(s.Faces[i], 0);
  }
}

bool FontsLoaded() { return State().Cairo[0] != nullptr; }

double Width(cairo_t* _cr, const std::string& _text, double _size, bool _bold) {
  cairo_save(_cr);
  cairo_set_font_face(_cr, Face(_bold));
  cairo_set_font_size(_cr, _size);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, _text.c_str(), &e);
  cairo_restore(_cr);
  return e.x_advance;
}

void Draw(cairo_t* _cr, const std::string& _text, double _cx, double _cy, double _size, const Rgb& _fill,
          const Rgb& _outline, double _outlineWidth, bool _bold) {
  cairo_save(_cr);
  cairo_set_font_face(_cr, Face(_bold));
  cairo_set_font_size(_cr, _size);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, _text.c_str(), &e);
  cairo_new_path(_cr);
  // Converts the wanted centre into a baseline start. With a height of 50 and a y_bearing of -40,
  // the baseline is 15 below _cy, so the ink runs from _cy - 25 to _cy + 25.
  cairo_move_to(_cr, _cx - e.x_advance / 2, _cy + e.height / 2 - (e.height + e.y_bearing));
  cairo_text_path(_cr, _text.c_str());
  if (_outlineWidth > 0) {
    SetColor(_cr, _outline);
    // The stroke is centred on the glyph edge and the fill then covers its inner half, so doubling
    // leaves _outlineWidth visible outside.
    cairo_set_line_width(_cr, _outlineWidth * 2);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(_cr);
  }
  SetColor(_cr, _fill);
  cairo_fill(_cr);
  cairo_restore(_cr);
}

}  // namespace tools::text
