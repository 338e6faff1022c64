#pragma once
// ZoomData: one close-up framing of the character view, authored per body region: where the character's
// rectangle sits (anchored position) and how big it is drawn (uniform scale) at full zoom on the region.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "game/styling/ZoomType.h"
#include "game/ui/ZoomTypeNames.h"

namespace game {

struct ZoomData {
  ZoomType type = ZoomType::None;
  engine::Vector2 position;
  float scale = 1;
  // Selected from the default framing, the view glides in to full zoom; otherwise the region only
  // becomes current (the zoom-in button wakes up) and the view stays at the default framing.
  bool startZoomed = false;

  void Visit(engine::FieldVisitor& _v) {
    _v.Field("type", type);
    _v.Field("position", position);
    _v.Field("scale", scale);
    _v.Field("startZoomed", startZoomed);
  }
};

}  // namespace game
