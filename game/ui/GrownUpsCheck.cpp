#include "game/ui/GrownUpsCheck.h"

#include <array>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/assets/PrefabManager.h"
#include "game/ui/GrownUpsCheckData.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

constexpr std::array<const char*, 10> DIGIT_WORDS = {"zero", "one", "two",   "three", "four",
                                                     "five", "six", "seven", "eight", "nine"};

// Closes the check first and acts afterwards, so whatever the action opens comes above what the check
// covered. A panel below that cannot be rebuilt does not cost the grown-up the answer they gave.
engine::Task<> CloseThen(std::function<void()> _then) {
  try {
    co_await PanelManager::PopPanel();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Closing the grown-ups' check failed: ") + e.what());
  }
  if (_then) _then();
}

}  // namespace

void GrownUpsCheck::AskGrownUps(std::function<void()> _then) {
  auto prefab = PrefabManager::GetPrefab(TEMPLATE_NAME);
  if (!prefab) {
    // Without the check nothing may leave the game.
    engine::Log::Error(std::string("There is no template \"") + TEMPLATE_NAME + "\": the link stays closed");
    return;
  }
  auto data = std::make_shared<GrownUpsCheckData>();
  data->EnableBackground = true;
  data->OnPassed = std::move(_then);
  PanelManager::AddPanel(prefab, data).Forget();
}

std::string GrownUpsCheck::InWords(const std::vector<int>& _digits) {
  std::string out;
  for (int d : _digits) {
    if (d < 0 || d > 9) continue;
    if (!out.empty()) out += ", ";
    out += DIGIT_WORDS[size_t(d)];
  }
  return out;
}

void GrownUpsCheck::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("digits", digits);
  _v.Field("words", words);
  _v.Field("typed", typed);
}

engine::Task<> GrownUpsCheck::InitializePanel(std::shared_ptr<FullscreenPanelData> _data) {
  // With the wrong record the check still works as a check; it just has nothing to open.
  if (auto record = std::dynamic_pointer_cast<GrownUpsCheckData>(_data))
    onPassed = record->OnPassed;
  else
    engine::Log::Error("GrownUpsCheck requires GrownUpsCheckData data");
  answer.clear();
  entered.clear();
  for (int i = 0; i < DIGIT_COUNT; ++i) answer.push_back(engine::Random::Range(0, 10));
  if (words) words->SetText(InWords(answer));
  ShowTyped();
  if (digits.size() != 10)
    engine::Log::Error("GrownUpsCheck needs ten digit keys, has " + std::to_string(digits.size()));
  for (size_t i = 0; i < digits.size(); ++i)
    if (engine::Button* key = digits[i].Get()) key->OnClick.AddListener(this, [this, i] { OnDigit(int(i)); });
  co_return;
}

void GrownUpsCheck::OnDigit(int _digit) {
  if (answered || IsClosing()) return;
  entered.push_back(_digit);
  ShowTyped();
  if (entered.size() < answer.size()) return;
  // Only the whole answer is judged, so a wrong key gives no hint of which one it was.
  answered = true;
  CloseThen(entered == answer ? onPassed : nullptr).Forget();
}

void GrownUpsCheck::ShowTyped() {
  if (!typed) return;
  std::string text;
  for (size_t i = 0; i < answer.size(); ++i) {
    if (i) text += ' ';
    text += i < entered.size() ? char('0' + entered[i]) : '-';
  }
  typed->SetText(text);
}

}  // namespace game
