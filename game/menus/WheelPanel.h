#pragma once
// WheelPanel: the prize wheel's panel ("Wheel"). It wires the wheel to its spin button, keeps every
// input away while the wheel turns by itself, and when it stops awards the prize nearest the needle
// through the coin award. The award takes the panel's place on the stack; when it closes, the stack
// rebuilds this panel from its template, so a fresh wheel is there to spin again at once.
//
// Prizes are the wheel's direct children, in child order, each named by its coin amount ("50"). A child
// whose name is not an amount is named in an error and left out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/InputBlock.h"
#include "game/menus/Spinner.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class WheelPanel : public FullscreenPanel {
 public:
  struct Prize {
    engine::Ref<engine::GameObject> Object;
    int Amount = 0;
  };

  // The prize nearest to _needle (world distance); on equal distance the earlier one. -1 for none.
  static int Nearest(const std::vector<engine::Vector2>& _prizes, engine::Vector2 _needle);
  // A prize's amount from its object's name: a whole non-negative decimal number, else none.
  static std::optional<int> AmountOf(const std::string& _name);

  const std::vector<Prize>& Rewards() const { return rewards; }
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  void OnSpinningChanged(bool _spinning);
  void Award();

  engine::ObjectRef<engine::GameObject> wheelPanel;  // the wheel's page of the panel
  engine::ObjectRef<Spinner> wheel;
  engine::ObjectRef<engine::Button> spin;
  engine::ObjectRef<engine::GameObject> needle;
  std::vector<Prize> rewards;
  std::optional<InputBlock> spinBlock;  // held while the wheel turns by itself
};

}  // namespace game
