#pragma once
// The pointer went down and up on this object without dragging in between.
#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
 public:
  static constexpr const char* CALL = "OnPointerClick";  // how failures name it
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& _e) = 0;
};

}  // namespace engine
