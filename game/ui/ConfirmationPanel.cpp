#include "game/ui/ConfirmationPanel.h"

#include "engine/core/Log.h"
#include "game/ui/ConfirmationPanelData.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

// A plain function, not a member: the panel is destroyed while it waits, the record is not.
engine::Task<> ConfirmAfterClose(std::shared_ptr<ConfirmationPanelData> _data) {
  auto pop = PanelManager::PopPanel();
  co_await pop;
  if (_data && _data->OnConfirm) _data->OnConfirm();
}

}  // namespace

void ConfirmationPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("yes", yes);
  _v.Field("no", no);
  _v.Field("text", text);
}

engine::Task<> ConfirmationPanel::InitializePanel(std::shared_ptr<FullscreenPanelData> _data) {
  engine::Ref<ConfirmationPanel> self(this);
  // Both buttons close the panel even with the wrong record, so the player is never stuck under it.
  if (yes) yes->OnClick.AddListener(this, [self] { if (self) self->Answer(true); });
  if (no) no->OnClick.AddListener(this, [self] { if (self) self->Answer(false); });
  if (!std::dynamic_pointer_cast<ConfirmationPanelData>(_data)) {
    engine::Log::Error("ConfirmationPanel requires ConfirmationPanelData data");
    co_return;
  }
  if (text) text->SetText(std::static_pointer_cast<ConfirmationPanelData>(_data)->Message);
}

void ConfirmationPanel::Answer(bool _yes) {
  if (answered) return;
  answered = true;
  if (_yes)
    ConfirmAfterClose(std::dynamic_pointer_cast<ConfirmationPanelData>(Data())).Forget();
  else
    PanelManager::PopPanel().Forget();
}

}  // namespace game
