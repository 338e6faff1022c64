#pragma once
// A button: a click (press and release over it without dragging) while interactable calls OnClick.
// Derived buttons extend the press and release (OnPointerDown/OnPointerUp) and the click.
#include "engine/input/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> OnClick;

  void OnPointerClick(PointerEventData& _e) override;
  // Clicks it as a player would (nothing happens unless it is active and interactable).
  void Press();
};

}  // namespace engine
