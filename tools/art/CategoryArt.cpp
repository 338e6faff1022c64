/*
 * Maps category names to the objects that draw them and offers the drawing helpers built on that
 * lookup. One table, filled on first use, owns the objects; callers get plain pointers or names
 * from it. The helpers draw through the CategoryArt interface.
 */
#include "tools/art/CategoryArt.h"

#include <algorithm>
#include <map>

#include "tools/art/items/ItemArts.h"

namespace tools {

namespace {

const std::map<std::string, std::unique_ptr<CategoryArt>>& Registry() {
  // Built once, on the first call, and kept until the program ends, so the pointers handed out
  // stay valid and must not be deleted.
  static const auto REGISTRY = [] {
    std::map<std::string, std::unique_ptr<CategoryArt>> m;
    m["Ochi"] = MakeEyeColourArt();
    m["Sprancene"] = MakeBrowArt();
    m["Fard"] = MakeEyeshadowArt();
    m["Gene"] = MakeLashArt();
    m["Obraji"] = MakeBlushArt();
    m["Ruj"] = MakeLipstickArt();
    m["Pictura"] = MakeFacePaintArt();
    m["Sclipici"] = MakeGlitterArt();
    m["Coafura"] = MakeHairArt();
    m["Bluza"] = MakeTopArt();
    m["Fusta"] = MakeSkirtArt();
    m["Pantaloni"] = MakeTrousersArt();
    m["Rochie"] = MakeDressArt();
    m["Colier"] = MakeNecklaceArt();
    m["Jacheta"] = MakeJacketArt();
    m["Poseta"] = MakeBagArt();
    m["Accesoriu"] = MakeAccessoryArt();
    m["Pantofi"] = MakeShoeArt();
    m["Lights"] = MakeLightsArt();
    m["Filter"] = MakeFilterArt();
    m["Inimi"] = MakeStampArt(StampFamily::Hearts);
    m["Stele"] = MakeStampArt(StampFamily::Stars);
    m["Flori"] = MakeStampArt(StampFamily::Flowers);
    m["Animale"] = MakeStampArt(StampFamily::Animals);
    return m;
  }();
  return REGISTRY;
}

}  // namespace

const CategoryArt* FindCategoryArt(const std::string& _category) {
  auto it = Registry().find(_category);
  return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> CategoriesWithArt() {
  std::vector<std::string> names;
  // The map is sorted, so names come in alphabetical order, not in the order of registration.
  for (auto& [name, art] : Registry()) names.push_back(name);
  return names;
}

void DrawFaceDefaults(cairo_t* _cr, const CategoryArt* _except) {
  for (const char* name : {"Ochi", "Sprancene"}) {
    const CategoryArt* art = FindCategoryArt(name);
    // Comparing addresses works because each category has a single object.
    if (art != _except) art->DrawDefault(_cr);
  }
}

void DrawItemIcon(cairo_t* _cr, const CategoryArt& _art, const UnitBox& _view, int _index, unsigned _salt) {
  cairo_save(_cr);
  double k = 100.0 / std::max(_view.W, _view.H);
  cairo_translate(_cr, 50, 50);
  cairo_scale(_cr, k, k);
  // Cairo applies the last transform to points first: centre the view on the origin, scale, then
  // move to (50, 50). A 200 x 100 view gets k = 0.5 and fills 100 x 50, centred.
  cairo_translate(_cr, -(_view.X + _view.W / 2), -(_view.Y + _view.H / 2));
  _art.Draw(_cr, LookFor(0, _index, _salt));
  cairo_restore(_cr);
}

}  // namespace tools
