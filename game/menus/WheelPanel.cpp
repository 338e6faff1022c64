/*
 * Runs one visit to the prize wheel from set-up to award. InitializePanel turns the wheel's
 * children into the rewards list and subscribes to the spinner, whose signal then drives the rest:
 * true locks the buttons and all input, false releases them and calls Award. Award measures where
 * the prizes stand at that moment, so the win is read from the wheel's resting position.
 */
#include "game/menus/WheelPanel.h"

#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/assets/PrefabManager.h"
#include "game/data/DateTime.h"
#include "game/data/XMLData.h"
#include "game/menus/CoinAwardPanelData.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {

// ---- prizes ----

std::optional<int> WheelPanel::AmountOf(const std::string& _name) {
  int amount = 0;
  const char* end = _name.data() + _name.size();
  // from_chars stops at the first character it cannot use and still reports success, so stop must
  // also equal end: "50" gives 50, while "50 coins" stops after two characters and is refused. A
  // number too large for int comes back as an error, and "-5" parses but fails the sign test.
  auto [stop, error] = std::from_chars(_name.data(), end, amount);
  if (_name.empty() || error != std::errc{} || stop != end || amount < 0) return std::nullopt;
  return amount;
}

int WheelPanel::Nearest(const std::vector<engine::Vector2>& _prizes, engine::Vector2 _needle) {
  int best = _prizes.empty() ? -1 : 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < int(_prizes.size()); ++i) {
    float distance = (_prizes[size_t(i)] - _needle).Length();
    if (distance < bestDistance) {  // strictly: on a tie the earlier prize keeps it
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// ---- set-up ----

void WheelPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("wheelPanel", wheelPanel);
  _v.Field("wheel", wheel);
  _v.Field("spin", spin);
  _v.Field("needle", needle);
}

engine::Task<> WheelPanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  if (wheelPanel) wheelPanel->SetActive(true);
  rewards.clear();
  if (Spinner* w = wheel.Get()) {
    for (engine::GameObject* child : w->Owner()->Children()) {
      if (std::optional<int> amount = AmountOf(child->Name())) {
        rewards.push_back({engine::Ref<engine::GameObject>(child), *amount});
      } else {
        engine::Log::Error("Wheel prize " + Extensions::Color(child->Path(), "cyan") +
                           " is not named by a coin amount" + AuthoredSuffix() + ": it is left out");
      }
    }
    // The handler keeps a Ref and tests it on each call, so a signal that arrives after the panel
    // has gone does nothing.
    engine::Ref<WheelPanel> self(this);
    w->OnSpinningChanged.Subscribe([self](bool _spinning) {
      if (self) self->OnSpinningChanged(_spinning);
    });
  } else {
    engine::Log::Error("WheelPanel has no wheel" + AuthoredSuffix());
  }
  if (spin) {
    engine::Ref<Spinner> spinner(wheel.Get());
    spin->OnClick.AddListener(this, [spinner] {
      if (spinner) spinner->StartRandomSpin();
    });
  }
  co_return;
}

// ---- the spin ----

void WheelPanel::OnSpinningChanged(bool _spinning) {
  if (spin) spin->SetInteractable(!_spinning);
  if (closeButton) closeButton->SetInteractable(!_spinning);
  if (_spinning) {
    // A second true with no false between keeps the block already held instead of taking another.
    if (!spinBlock) spinBlock.emplace();  // no key and no touch anywhere while the wheel turns
    return;
  }
  // The award's own opening blocks input from its first step; a release after that would lift it.
  spinBlock.reset();
  Award();
}

void WheelPanel::Award() {
  std::vector<engine::Vector2> places;
  // places must stay parallel to rewards, because won indexes both; a prize whose object has gone
  // still takes an entry, the zero vector.
  for (const Prize& p : rewards) places.push_back(p.Object ? p.Object->Transform()->WorldPosition() : engine::Vector2{});
  engine::Vector2 pointer = needle ? needle->Transform()->WorldPosition() : engine::Vector2{};
  int won = Nearest(places, pointer);

  // The time is stored and saved before the checks below, so a stop counts as a spin even when no
  // prize or award template is found.
  XMLData::SetLastWheelSpin(DateTime::Now());
  (void)XMLData::Save();  // a failed save logs itself and leaves the former file whole

  if (won < 0) {
    engine::Log::Error("WheelPanel has no prize to award" + AuthoredSuffix());
    return;
  }
  auto award = PrefabManager::GetPrefab("Coin Award");
  if (!award) {
    engine::Log::Error("WheelPanel: there is no " + Extensions::Color("Coin Award", "cyan") + " template to award " +
                       Extensions::Color(rewards[size_t(won)].Amount, "cyan") + " coins");
    return;
  }
  auto data = std::make_shared<CoinAwardPanelData>();
  data->EnableBackground = true;
  data->Amount = rewards[size_t(won)].Amount;
  data->Position = engine::Vector3(places[size_t(won)]);
  engine::Log::Info("Wheel prize: " + Extensions::Color(data->Amount, "cyan"));
  PanelManager::AddPanel(award, data).Forget();
}

}  // namespace game
