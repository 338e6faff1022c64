#pragma once
// Titles and numbers drawn into art with the game's font (Andika). The font files are loaded once, from
// the folder given to the baker, so the art does not depend on what fonts a machine happens to have.
#include <cairo.h>

#include <string>

#include "tools/art/Rgb.h"

namespace tools::text {

// Must be called before any text is drawn; throws when the fonts cannot be opened.
void LoadFonts(const std::string& _regular, const std::string& _bold);
bool FontsLoaded();

// Centred on (_cx, _baseline-ish _cy): a filled text with a soft outline behind.
void Draw(cairo_t* _cr, const std::string& _text, double _cx, double _cy, double _size, const Rgb& _fill,
          const Rgb& _outline, double _outlineWidth, bool _bold = true);
double Width(cairo_t* _cr, const std::string& _text, double _size, bool _bold = true);

}  // namespace tools::text
