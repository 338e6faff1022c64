/*
 * Pairs each material copy with a handle to its image, so that a copy can be taken back even when
 * the image went first.
 */
#include "game/styling/PickerMaterials.h"

#include <algorithm>

namespace game {

void PickerMaterials::Give(engine::Image* _image) {
  if (!_image) return;
  auto copy = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
  _image->SetMaterial(copy);
  entries.push_back({std::move(copy), engine::Ref<engine::Image>(_image)});
}

void PickerMaterials::Drop(engine::ObjectId _image) {
  if (_image.IsNone()) return;
  std::erase_if(entries, [&](const Entry& _e) {
    if (_e.Image.Id() != _image) return false;
    // An image that has since been given another material keeps it; only our own copy is taken
    // off.
    if (engine::Image* image = _e.Image.Get(); image && image->GetMaterial() == _e.Material) image->SetMaterial(nullptr);
    return true;
  });
}

void PickerMaterials::DestroyAll() {
  for (Entry& e : entries)
    if (engine::Image* image = e.Image.Get(); image && image->GetMaterial() == e.Material) image->SetMaterial(nullptr);
  entries.clear();
}

}  // namespace game
