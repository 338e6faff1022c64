#pragma once
// PausePanel: the settings panel. The volume sliders change the sound at once and reach the save file
// when the panel closes; the withdraw button (which opens the withdraw-consent panel by its own panel
// setting) is usable only while consent is given; "more apps" opens the maker's page in the store once a
// grown-up has answered the grown-ups' check.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ui/FullscreenPanel.h"
#include "game/ui/ShrinkButton.h"

namespace game {

class PausePanel : public FullscreenPanel {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;
  engine::Task<> ClosePanel() override;
  void OnDestroy() override;

 private:
  void StopFollowingConsent();

  engine::ObjectRef<engine::Slider> soundSlider;
  engine::ObjectRef<engine::Slider> musicSlider;
  engine::ObjectRef<ShrinkButton> withdrawButton;
  engine::ObjectRef<engine::Button> moreApps;
  std::string developerAddress;  // the maker's page in the store
  int consentSubscription = 0;
};

}  // namespace game
