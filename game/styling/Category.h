#pragma once
// Category: the character layers one category button of a picker shows. The pickers list one per
// button, authored with the scene: <Entry Layer="Character/Rochie" ExtraLayer="Character/Rochie Extra"/>.
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/styling/ItemLayer.h"

namespace game {

struct Category {
  // The layer that shows the category; its entry is the category's catalogue entry.
  engine::ObjectRef<ItemLayer> Layer;
  // A second layer whose items the picker lists after the first layer's; none for most categories.
  engine::ObjectRef<ItemLayer> ExtraLayer;

  void Visit(engine::FieldVisitor& _v) {
    _v.Field("Layer", Layer);
    _v.Field("ExtraLayer", ExtraLayer);
  }
};

}  // namespace game
