#include "game/ui/GrownUpsLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/ui/Extensions.h"
#include "game/ui/GrownUpsCheck.h"

namespace game {

void GrownUpsLink::Awake() {
  text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  if (!text) engine::Log::Error(Extensions::Color(Owner()->Path(), "cyan") + ": GrownUpsLink requires a Text on its object");
}

void GrownUpsLink::OnPointerClick(engine::PointerEventData& _e) {
  engine::Text* label = text.Get();
  if (!label) return;
  // Where the finger went down picks the link, as the player aimed it.
  std::string link = label->FindLink(_e.PressPosition);
  if (link.empty()) return;
  GrownUpsCheck::AskGrownUps([link] { engine::Application::OpenURL(link); });
}

}  // namespace game
