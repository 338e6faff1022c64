#pragma once
// WithdrawPanel: withdraws consent to personalised ads. Yes refuses consent, saves and goes back; no only
// goes back.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class WithdrawPanel : public FullscreenPanel {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  engine::ObjectRef<engine::Button> yes;
  engine::ObjectRef<engine::Button> no;
};

}  // namespace game
