#pragma once
// MessagePanel: a header and a message with an OK button that closes it. Opened with a MessagePanelData.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class MessagePanel : public FullscreenPanel {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  engine::ObjectRef<engine::Button> ok;
  engine::ObjectRef<engine::Text> header;  // templates without a header line leave it out
  engine::ObjectRef<engine::Text> text;
};

}  // namespace game
