#pragma once
// What a pointer handler is told about the pointer. One record lives per pointer from press to release;
// handlers get it by reference for the length of the call and must not keep it.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct PointerEventData {
  int64_t PointerId = 0;
  // Screen pixels, y up, origin bottom-left.
  Vector2 Position;
  Vector2 PressPosition;
  // Movement since the previous event of this pointer.
  Vector2 Delta;
  // Front-most raycast target under Position; none when the pointer is over nothing.
  Ref<GameObject> Hit;
  // Front-most raycast target when the pointer went down.
  Ref<GameObject> PressHit;
  // The object that took the press (pointer down, and click on release), and the one that takes drags.
  Ref<GameObject> PressHandler;
  Ref<GameObject> DragHandler;
  bool Dragging = false;
  // True until the pointer has moved into a drag or the press handler lost the press.
  bool EligibleForClick = false;
  // A drag handler may clear this in OnInitializePotentialDrag to start dragging on the first move
  // (sliders), instead of after the drag threshold.
  bool UseDragThreshold = true;
};

}  // namespace engine
