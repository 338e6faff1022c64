#pragma once
// The dragging pointer was released.
#include "engine/input/PointerEventData.h"

namespace engine {

class IEndDragHandler {
 public:
  static constexpr const char* CALL = "OnEndDrag";  // how failures name it
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& _e) = 0;
};

}  // namespace engine
