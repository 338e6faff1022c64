#include "game/ui/PrivacySettingsPanel.h"

#include "game/core/AudioManager.h"
#include "game/data/XMLData.h"

namespace game {
namespace {

// A toggle turning off says nothing by itself: its partner turning on carries the choice.
void Choose(bool _on, bool _consent) {
  if (!_on) return;
  AudioManager::PlaySFX("Click Panels").Forget();
  XMLData::SetAdConsent(_consent);
  (void)XMLData::Save();  // a failed save logs itself and leaves the former file whole
}

}  // namespace

void PrivacySettingsPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("yesToggle", yesToggle);
  _v.Field("noToggle", noToggle);
}

engine::Task<> PrivacySettingsPanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  // The saved answer goes in before anyone listens, so opening the panel changes nothing. The one that
  // goes on comes first: a group keeps its last toggle on.
  engine::Toggle* on = XMLData::AdConsent() ? yesToggle.Get() : noToggle.Get();
  engine::Toggle* off = XMLData::AdConsent() ? noToggle.Get() : yesToggle.Get();
  if (on) on->SetIsOnWithoutNotify(true);
  if (off) off->SetIsOnWithoutNotify(false);
  if (yesToggle) yesToggle->OnValueChanged.AddListener(this, [](bool _on) { Choose(_on, true); });
  if (noToggle) noToggle->OnValueChanged.AddListener(this, [](bool _on) { Choose(_on, false); });
  co_return;
}

}  // namespace game
