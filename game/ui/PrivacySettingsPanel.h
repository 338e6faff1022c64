#pragma once
// PrivacySettingsPanel: consent to personalised ads, yes or no, as two toggles of one group. Opening it
// shows the saved answer and writes nothing; switching to the other toggle saves once.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Toggle.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class PrivacySettingsPanel : public FullscreenPanel {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  engine::ObjectRef<engine::Toggle> yesToggle;
  engine::ObjectRef<engine::Toggle> noToggle;
};

}  // namespace game
