#pragma once
// The pointer went down on this object (or on a child that does not handle it).
#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
 public:
  static constexpr const char* CALL = "OnPointerDown";  // how failures name it
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& _e) = 0;
};

}  // namespace engine
