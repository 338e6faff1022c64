#pragma once
// The pointer that went down here was released, wherever it is now.
#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
 public:
  static constexpr const char* CALL = "OnPointerUp";  // how failures name it
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& _e) = 0;
};

}  // namespace engine
