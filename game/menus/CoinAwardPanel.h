#pragma once
// CoinAwardPanel: plays a coin award. The amount label flies in from where the award was won, then a coin
// flies to the coin display while the amount counts down (about 2 s); the record is saved and, a second
// later, the next scene loads or the panel closes. Opened through PanelManager::AddPanel with the
// "Coin Award" template and a CoinAwardPanelData, by the end screen and the prize wheel.
//
// Keys and touches stay blocked from the start of the count until the scene load or the closing takes
// over. The run stops where it is when the panel dies on the way (WhileAlive): nothing after that point
// happens, no scene is loaded and nothing is popped for it.
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Text.h"
#include "game/menus/CoinAwardPanelData.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class CoinAwardPanel : public FullscreenPanel {
 public:
  static constexpr float LABEL_FLIGHT_TIME = 0.2f;
  static constexpr float COIN_FLIGHT_TIME = 2;
  static constexpr float COIN_END_SCALE = 0.6f;
  static constexpr float PAUSE_AFTER_COUNT = 1;  // seconds of scaled time between the save and the exit
  static constexpr engine::Vector3 LABEL_END{-80, 0, 0};

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  // The award after the label's flight: coin flight and count, save, pause, then the exit.
  engine::Task<> Run();
  void ShowAmount(int _value);
  // A template that lacks a part still awards; the missing parts are named once, with the template file.
  void ReportMissingParts() const;

  engine::ObjectRef<engine::Text> source;              // shows the amount
  engine::ObjectRef<engine::RectTransform> coin;       // the flying coin, with its particle system
  engine::ObjectRef<engine::RectTransform> coinTarget;  // where the coin flies to
  engine::ObjectRef<engine::GameObject> coinDisplay;   // hidden when the award ends
  std::shared_ptr<CoinAwardPanelData> data;
};

}  // namespace game
