#include "game/ui/PausePanel.h"

#include "engine/platform/Application.h"
#include "game/data/XMLData.h"
#include "game/ui/GrownUpsCheck.h"

namespace game {

void PausePanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("soundSlider", soundSlider);
  _v.Field("musicSlider", musicSlider);
  _v.Field("withdrawButton", withdrawButton);
  _v.Field("moreApps", moreApps);
  _v.Field("developerAddress", developerAddress);
}

engine::Task<> PausePanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  // The saved values go in before anyone listens, so opening the panel writes nothing.
  if (soundSlider) {
    soundSlider->SetValueWithoutNotify(XMLData::SoundVolume());
    soundSlider->OnValueChanged.AddListener(this, [](float _v) { XMLData::SetSoundVolume(_v); });
  }
  if (musicSlider) {
    musicSlider->SetValueWithoutNotify(XMLData::MusicVolume());
    musicSlider->OnValueChanged.AddListener(this, [](float _v) { XMLData::SetMusicVolume(_v); });
  }
  if (withdrawButton) {
    withdrawButton->SetInteractable(XMLData::AdConsent());
    engine::Ref<ShrinkButton> button(withdrawButton.Get());
    StopFollowingConsent();
    consentSubscription = XMLData::OnAdConsentChanged.Subscribe([button](bool _consent) {
      if (button) button->SetInteractable(_consent);
    });
  }
  if (moreApps) {
    std::string address = developerAddress;
    // The maker's page is outside the game: a grown-up answers first.
    moreApps->OnClick.AddListener(this, [address] {
      GrownUpsCheck::AskGrownUps([address] { engine::Application::OpenURL(address); });
    });
  }
  co_return;
}

engine::Task<> PausePanel::ClosePanel() {
  StopFollowingConsent();
  // Volume changes reach the disk here, once, rather than on every step of a drag.
  (void)XMLData::Save();  // a failed save logs itself and leaves the former file whole
  co_return;
}

// Torn down without closing (the whole tree goes): no handler may outlive the panel.
void PausePanel::OnDestroy() {
  StopFollowingConsent();
  FullscreenPanel::OnDestroy();
}

void PausePanel::StopFollowingConsent() {
  if (consentSubscription) XMLData::OnAdConsentChanged.Unsubscribe(consentSubscription);
  consentSubscription = 0;
}

}  // namespace game
