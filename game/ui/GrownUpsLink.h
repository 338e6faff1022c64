#pragma once
// GrownUpsLink: the links of a rich-text label, each behind the grown-ups' check. A tap on a link opens
// the check; once a grown-up has answered it, the address goes to the platform's opener (which takes
// only web and mail addresses).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/render/Text.h"

namespace game {

class GrownUpsLink : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& _e) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Text> text;
};

}  // namespace game
