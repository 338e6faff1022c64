#include "game/ui/TextHyperlink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/ui/Extensions.h"
#include "game/ui/GrownUpsCheck.h"

namespace game {

void TextHyperlink::Awake() {
  text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  if (!text) engine::Log::Error(Extensions::Color(Owner()->Path(), "cyan") + ": TextHyperlink requires a Text on its object");
}

void TextHyperlink::OnPointerClick(engine::PointerEventData& _e) {
  engine::Text* label = text.Get();
  if (!label) return;
  // Where the finger went down picks the link, as the player aimed it.
  std::string link = label->FindLink(_e.PressPosition);
  // A link leaves the game: a grown-up says so first.
  if (!link.empty()) GrownUpsCheck::AskGrownUps([link] { engine::Application::OpenURL(link); });
}

}  // namespace game
