#include "game/ui/MessagePanel.h"

#include "engine/core/Log.h"
#include "game/ui/MessagePanelData.h"
#include "game/ui/PanelManager.h"

namespace game {

void MessagePanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("ok", ok);
  _v.Field("header", header);
  _v.Field("text", text);
}

engine::Task<> MessagePanel::InitializePanel(std::shared_ptr<FullscreenPanelData> _data) {
  // OK closes the panel even when it was opened with the wrong record: a notice that cannot be dismissed
  // would trap the player on devices without a back key.
  if (ok) ok->OnClick.AddListener(this, [] { PanelManager::PopPanel().Forget(); });
  auto message = std::dynamic_pointer_cast<MessagePanelData>(_data);
  if (!message) {
    engine::Log::Error("MessagePanel requires MessagePanelData data");
    co_return;
  }
  if (header) header->SetText(message->Header);
  if (text) text->SetText(message->Message);
}

}  // namespace game
