#pragma once
// CoinsForItemPanel: unlocks an item that is locked by coins. The item picker opens it through
// PanelManager::AddPanel with the "Coins For Item" template and a CoinsForItemPanelData when such an item
// is tapped. No dialog is shown: 0.2 s after opening, a coin flies to the item while its price counts
// down (about 2 s); then the unlock is recorded and saved, the picker is told (OnComplete) and the panel
// closes.
//
// The unlock is all or nothing. It is recorded only once the count has ended, and saved at once, so a
// panel that dies on the way (WhileAlive) leaves no trace of it. A save that fails still gives the item:
// the child paid, so the unlock is whole in memory, OnComplete runs and the next save that succeeds writes
// it; the failure is logged. Either way the panel closes.
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/render/CanvasGroup.h"
#include "game/menus/CoinsForItemPanelData.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class CoinsForItemPanel : public FullscreenPanel {
 public:
  static constexpr float START_DELAY = 0.2f;  // unscaled seconds between opening and the coin's flight
  static constexpr float COIN_FLIGHT_TIME = 2;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  // Coin flight and count, then the unlock, OnComplete and the pop.
  engine::Task<> Run();
  // Records the unlock and saves it; on a failed save the unlock stays in memory for the next save. True
  // when saved.
  bool Unlock() const;

  engine::ObjectRef<engine::CanvasGroup> panelGroup;  // the dialog content, hidden
  engine::ObjectRef<engine::RectTransform> coin;      // the flying coin; its first child is the picture
  std::shared_ptr<CoinsForItemPanelData> data;
};

}  // namespace game
