/*
 * Paints the base body of the outfit's model, then goes up the layer list so that later categories
 * cover earlier ones. A chosen index above zero draws that item with its own look, while an
 * absent, zero or negative index falls back to the category's default.
 */
#include "tools/art/Outfit.h"

#include "tools/art/Body.h"
#include "tools/art/CategoryArt.h"

namespace tools {

const std::vector<std::string>& LayerOrder() {
  static const std::vector<std::string> ORDER = {
      "Ochi",   "Sprancene", "Fard",   "Gene",    "Obraji",  "Ruj",   "Pictura", "Sclipici", "Pantaloni", "Fusta",
      "Pantofi", "Bluza",    "Rochie", "Colier",  "Jacheta", "Poseta", "Coafura", "Accesoriu"};
  return ORDER;
}

void DrawOutfit(cairo_t* _cr, const Outfit& _outfit) {
  body::DrawBase(_cr, body::ModelOf(_outfit.Model));
  for (auto& category : LayerOrder()) {
    const CategoryArt* art = FindCategoryArt(category);
    auto it = _outfit.Chosen.find(category);
    int index = it == _outfit.Chosen.end() ? 0 : it->second;
    if (index > 0) art->Draw(_cr, LookFor(_outfit.SheetLevel, index, SaltOf(category)));
    else art->DrawDefault(_cr);
  }
}

}  // namespace tools
