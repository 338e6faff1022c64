/*
 * Hooks the button's click to PanelManager::PopPanel when the panel is initialised; without a
 * button there is nothing to hook.
 */
#include "game/ui/OkPanel.h"

#include "game/ui/PanelManager.h"

namespace game {

void OkPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("ok", ok);
}

engine::Task<> OkPanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  if (ok) ok->OnClick.AddListener(this, [] { PanelManager::PopPanel().Forget(); });
  co_return;
}

}  // namespace game
