#pragma once
// The drawing of one item category: where on the body its items sit, how each item of a theme looks,
// its default look, its thumbnail framing and the picture on its category button.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/art/Theme.h"

namespace tools {

struct UnitBox {
  double X = 0, Y = 0, W = 0, H = 0;
  bool Empty() const { return W <= 0 || H <= 0; }
};

// What the contact sheets need to know to put sensible outfits together.
struct ItemTraits {
  bool Gown = false;   // reaches the floor (a gown, a long skirt, gown trousers)
  bool Bulky = false;  // a closed coat or a puffer, never worn over a gown
};

class CategoryArt {
 public:
  virtual ~CategoryArt() = default;
  // Unit-space rectangle that holds every item of the category; drawing outside it is a bake error.
  virtual UnitBox Region() const = 0;
  virtual void Draw(cairo_t* _cr, const ItemLook& _look) const = 0;
  virtual void DrawDefault(cairo_t*) const {}
  // A face close-up for the thumbnails of makeup; empty: the thumbnail frames the item alone.
  virtual UnitBox ThumbView() const { return {}; }
  // The category button's picture, drawn into the unit box (0, 0, 100, 100).
  virtual void DrawIcon(cairo_t* _cr) const = 0;
  // Items that are not worn by the character (stamps, lights, filters) draw in their own box.
  virtual bool OnBody() const { return true; }
  // Thumbnails of see-through items (lights, filters) show them over a little photo.
  virtual bool ThumbOnPhoto() const { return false; }
  // Which of the layer's particle positions (tools/README.md) suits an item: -1 when the layer has no
  // position table.
  virtual int ParticleSpot(const ItemLook&) const { return -1; }
  // How far the item fades while a category it covers is picked (transparency tables); 0: not at all.
  virtual double CoverFade(const ItemLook&) const { return 0; }
  virtual ItemTraits Traits(const ItemLook&) const { return {}; }
};

const CategoryArt* FindCategoryArt(const std::string& _category);
std::vector<std::string> CategoriesWithArt();
// The defaults every face shows (eye colour, brows), for face thumbnails and contact sheets.
// _except: a category whose default is left out (the thumbnail of a brow shows that brow alone).
void DrawFaceDefaults(cairo_t* _cr, const CategoryArt* _except = nullptr);

}  // namespace tools
