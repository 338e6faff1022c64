#pragma once
// PickerMaterials: the material copies a picker makes for the images of its buttons and thumbnails. Each
// such image gets one copy of the split-alpha material when it is made, so that the sprite manager can
// set that image's alpha texture alone; the picker keeps the copies here and destroys them with itself
// (or with the thumbnail they belong to).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"

namespace game {

class PickerMaterials {
 public:
  PickerMaterials() = default;
  PickerMaterials(const PickerMaterials&) = delete;
  PickerMaterials& operator=(const PickerMaterials&) = delete;
  ~PickerMaterials() { DestroyAll(); }

  // Gives _image a fresh copy and keeps it.
  void Give(engine::Image* _image);
  // Destroys the copy given to the image _image (which is about to go, or has gone); nothing when it has
  // none of ours.
  void Drop(engine::ObjectId _image);
  // Takes every copy off the images that still show it and destroys it.
  void DestroyAll();
  size_t Count() const { return entries.size(); }

 private:
  struct Entry {
    std::shared_ptr<engine::Material> Material;
    engine::Ref<engine::Image> Image;
  };
  std::vector<Entry> entries;
};

}  // namespace game
