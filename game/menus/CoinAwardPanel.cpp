#include "game/menus/CoinAwardPanel.h"

#include <charconv>
#include <string>

#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/core/InputBlock.h"
#include "game/core/TransitionManager.h"
#include "game/data/XMLData.h"
#include "game/menus/CoinCountDown.h"
#include "game/ui/PanelManager.h"

namespace game {

void CoinAwardPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("source", source);
  _v.Field("coin", coin);
  _v.Field("coinTarget", coinTarget);
  _v.Field("coinDisplay", coinDisplay);
}

engine::Task<> CoinAwardPanel::InitializePanel(std::shared_ptr<FullscreenPanelData> _data) {
  data = std::dynamic_pointer_cast<CoinAwardPanelData>(_data);
  if (!data) {
    engine::Log::Error("CoinAwardPanel requires CoinAwardPanelData data");
    co_return;
  }
  ReportMissingParts();
  ShowAmount(data->Amount);
  engine::Ref<CoinAwardPanel> self(this);
  auto start = [self] {
    if (self) self->Run().Forget();
  };
  if (engine::RectTransform* label = source ? source->Transform() : nullptr) {
    label->SetWorldPosition(data->Position.XY());
    engine::tweens::DoLocalMove(label, LABEL_END, LABEL_FLIGHT_TIME).OnComplete(start);
  } else {
    // A template without a label still awards, after the same flight time.
    engine::TweenManager::DelayedCall(LABEL_FLIGHT_TIME, start).SetTarget(Key());
  }
}

void CoinAwardPanel::ReportMissingParts() const {
  std::string missing;
  for (auto [name, set] : {std::pair{"source", bool(source)}, std::pair{"coin", bool(coin)},
                           std::pair{"coinTarget", bool(coinTarget)}, std::pair{"coinDisplay", bool(coinDisplay)}})
    if (!set) missing += (missing.empty() ? "" : ", ") + std::string(name);
  if (!missing.empty())
    engine::Log::Error("CoinAwardPanel has no " + missing + AuthoredSuffix() + ": the award plays without them");
}

void CoinAwardPanel::ShowAmount(int _value) {
  if (!source) return;
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, _value).ptr;
  source->SetText(std::string(digits, end));  // short enough for the string's own buffer: no allocation
}

engine::Task<> CoinAwardPanel::Run() {
  InputBlock block;  // held to the exit; released before the next flow takes over (see below)
  if (coin) {
    if (auto* sparkles = coin->Owner()->GetComponent<engine::ParticleSystem>()) sparkles->Play();
    if (coinTarget) {
      engine::Ref<engine::RectTransform> flier(coin.Get());
      engine::TweenManager::To<engine::Vector2>([flier] { return flier ? flier->WorldPosition() : engine::Vector2{}; },
                                                [flier](engine::Vector2 _p) { if (flier) flier->SetWorldPosition(_p); },
                                                coinTarget->WorldPosition(), COIN_FLIGHT_TIME)
          .SetTarget(coin->Key());
    }
    engine::tweens::DoScale(coin.Get(), COIN_END_SCALE, COIN_FLIGHT_TIME);
  }
  co_await engine::WhileAlive(this, CoinCountDown::Run(this, block, data->Amount, [this](int _n, int _remaining) {
    ShowAmount(_remaining);
    XMLData::SetCoins(CoinCountDown::ChangedBalance(XMLData::Coins(), _n));
  }));
  (void)XMLData::Save();  // a failed save logs itself and leaves the former file whole
  co_await engine::WhileAlive(this, engine::Delay(PAUSE_AFTER_COUNT));
  if (coinDisplay) coinDisplay->SetActive(false);
  // The scene change and the pop block input themselves from their first step; a release after they
  // started would lift their block (last writer wins), so this one goes first.
  block.Release();
  if (!data->LoadOnDone.empty())
    TransitionManager::LoadScene(data->LoadOnDone, true, true).Forget();
  else
    PanelManager::PopPanel().Forget();
}

}  // namespace game
