#include "game/ui/RatePanel.h"

#include "engine/platform/Application.h"
#include "game/data/XMLData.h"
#include "game/ui/GrownUpsCheck.h"
#include "game/ui/PanelManager.h"

namespace game {

void RatePanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("yes", yes);
  _v.Field("no", no);
  _v.Field("storeAddress", storeAddress);
}

engine::Task<> RatePanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  engine::Ref<RatePanel> self(this);
  if (yes) yes->OnClick.AddListener(this, [self] { if (self) self->OnPressYes(); });
  if (no) no->OnClick.AddListener(this, [] { PanelManager::PopPanel().Forget(); });
  co_return;
}

void RatePanel::OnPressYes() {
  // The store page is outside the game: a grown-up answers first. The check covers this panel, which is
  // built again when the check closes; a wrong answer leaves the player there, with nothing recorded.
  GrownUpsCheck::AskGrownUps([address = storeAddress] {
    XMLData::SetOpenedRate(true);
    (void)XMLData::Save();  // a failed save logs itself and leaves the former file whole
    // A store page that does not open changes nothing else: the player did choose to rate.
    engine::Application::OpenURL(address);
    PanelManager::PopPanel().Forget();
  });
}

}  // namespace game
