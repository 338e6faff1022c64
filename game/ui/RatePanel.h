#pragma once
// RatePanel: asks the player to rate the game. Yes asks for a grown-up first (the grown-ups' check);
// once answered it records that the rate page was opened (so the level select stops reminding), saves,
// opens the store page and closes. No only closes, so the reminder may come again.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class RatePanel : public FullscreenPanel {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  void OnPressYes();

  engine::ObjectRef<engine::Button> yes;
  engine::ObjectRef<engine::Button> no;
  std::string storeAddress;  // the game's page in the store
};

}  // namespace game
