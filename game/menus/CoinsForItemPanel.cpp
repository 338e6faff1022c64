#include "game/menus/CoinsForItemPanel.h"

#include <string>

#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/core/InputBlock.h"
#include "game/data/LockManager.h"
#include "game/data/XMLData.h"
#include "game/menus/CoinCountDown.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {

void CoinsForItemPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("panelGroup", panelGroup);
  _v.Field("coin", coin);
}

engine::Task<> CoinsForItemPanel::InitializePanel(std::shared_ptr<FullscreenPanelData> _data) {
  data = std::dynamic_pointer_cast<CoinsForItemPanelData>(_data);
  if (!data) {
    engine::Log::Error("CoinsForItemPanel requires CoinsForItemPanelData data");
    co_return;
  }
  // The lock-table index the unlock is recorded under: table 0 for every Events level, table 7 for the
  // album's stamps, the level itself in Looks.
  if (data->Type == GameType::Events) data->Level = 0;
  if (data->SceneType == GameSceneType::Album) data->Level = LockManager::ALBUM_TABLE;
  if (!coin) engine::Log::Error("CoinsForItemPanel has no coin" + AuthoredSuffix() + ": the item unlocks without its flight");
  SetBackgroundEnabled(false);
  if (panelGroup) panelGroup->Owner()->SetActive(false);
  // A delayed call runs in the tween phase, after the tasks of the same frame: the opening's own block
  // is lifted at the end of its 0.2 s fade-in, so the count's block, set here, comes after it.
  engine::Ref<CoinsForItemPanel> self(this);
  engine::TweenManager::DelayedCall(START_DELAY, [self] { if (self) self->Run().Forget(); }, true).SetTarget(Key());
}

engine::Task<> CoinsForItemPanel::Run() {
  InputBlock block;
  if (coin) {
    if (auto* sparkles = coin->Owner()->GetComponent<engine::ParticleSystem>()) sparkles->Play();
    engine::Ref<engine::RectTransform> flier(coin.Get());
    engine::TweenManager::To<engine::Vector2>([flier] { return flier ? flier->WorldPosition() : engine::Vector2{}; },
                                              [flier](engine::Vector2 _p) { if (flier) flier->SetWorldPosition(_p); },
                                              data->CoinDestination.XY(), COIN_FLIGHT_TIME)
        .SetTarget(coin->Key());
    if (coin->Owner()->ChildCount() > 0) engine::tweens::DoScale(coin->Owner()->GetChild(0)->Transform(), 0.f, COIN_FLIGHT_TIME);
  }
  co_await engine::WhileAlive(this, CoinCountDown::Run(this, block, data->Cost, [](int _n, int) {
    XMLData::SetCoins(CoinCountDown::ChangedBalance(XMLData::Coins(), -_n));
  }));
  // No wait from here to the end: the unlock, OnComplete and the pop happen in this one step.
  std::shared_ptr<CoinsForItemPanelData> record = data;  // OnComplete may destroy the panel
  bool unlocked = Unlock();
  // The pop blocks input itself from its first step; a release after it would lift that block.
  block.Release();
  if (unlocked && record->OnComplete)
    engine::Guard::Call(record->OnComplete, [] { return std::string("OnComplete of a coin unlock"); });
  PanelManager::PopPanel().Forget();
}

bool CoinsForItemPanel::Unlock() const {
  XMLData::SetLockStatus(data->Level, data->Category, data->Index, false);
  if (XMLData::Save()) return true;
  // Save has logged why. The child paid and gets the item: the unlock is whole in memory, so the next save
  // that succeeds writes it (a save file that could not be read at start is never saved over).
  engine::Log::Error("Item " + Extensions::Color(data->Index, "cyan") + " of " + Extensions::Color(data->Category, "cyan") +
                     " is unlocked for now: its unlock could not be saved yet");
  return true;
}

}  // namespace game
