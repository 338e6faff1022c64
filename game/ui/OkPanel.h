#pragma once
// OkPanel: a notice whose one button closes it. The notice's words are authored in its template.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class OkPanel : public FullscreenPanel {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  engine::ObjectRef<engine::Button> ok;
};

}  // namespace game
