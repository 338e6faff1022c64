#pragma once
// TextHyperlink: opens the link under a tap in the rich-text label on its own object. The address goes
// through the platform's opener, which only takes web and mail addresses, so a label's text can never
// make the device run a file.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/render/Text.h"

namespace game {

class TextHyperlink : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& _e) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Text> text;
};

}  // namespace game
