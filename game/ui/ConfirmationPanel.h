#pragma once
// ConfirmationPanel: a question with yes and no. Yes closes the panel and, once it has gone (and the
// panel below, if any, is back), runs the record's OnConfirm; no only closes it.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class ConfirmationPanel : public FullscreenPanel {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  void Answer(bool _yes);

  engine::ObjectRef<engine::Button> yes;
  engine::ObjectRef<engine::Button> no;
  engine::ObjectRef<engine::Text> text;
  // The first answer wins: a second tap before the panel has gone must not close the panel below too.
  bool answered = false;
};

}  // namespace game
