#include "game/ui/WithdrawPanel.h"

#include "game/data/XMLData.h"
#include "game/ui/PanelManager.h"

namespace game {

void WithdrawPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("yes", yes);
  _v.Field("no", no);
}

engine::Task<> WithdrawPanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  if (yes)
    yes->OnClick.AddListener(this, [] {
      XMLData::SetAdConsent(false);
      (void)XMLData::Save();  // a failed save logs itself; consent stays withdrawn for this run
      PanelManager::PopPanel().Forget();
    });
  if (no) no->OnClick.AddListener(this, [] { PanelManager::PopPanel().Forget(); });
  co_return;
}

}  // namespace game
