#pragma once
// Each move of a pointer that is dragging this object. Drags go to the object that took the
// begin-drag, even when the pointer has left it.
#include "engine/input/PointerEventData.h"

namespace engine {

class IDragHandler {
 public:
  static constexpr const char* CALL = "OnDrag";  // how failures name it
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& _e) = 0;
};

}  // namespace engine
