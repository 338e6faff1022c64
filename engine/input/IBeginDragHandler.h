#pragma once
// The pointer pressed here moved past the drag threshold.
#include "engine/input/PointerEventData.h"

namespace engine {

class IBeginDragHandler {
 public:
  static constexpr const char* CALL = "OnBeginDrag";  // how failures name it
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& _e) = 0;
};

}  // namespace engine
