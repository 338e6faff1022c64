#pragma once
// The pointer went down over this drag handler: a drag may follow. Scroll views stop their
// inertia here; sliders switch the drag threshold off.
#include "engine/input/PointerEventData.h"

namespace engine {

class IInitializePotentialDragHandler {
 public:
  static constexpr const char* CALL = "OnInitializePotentialDrag";  // how failures name it
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& _e) = 0;
};

}  // namespace engine
