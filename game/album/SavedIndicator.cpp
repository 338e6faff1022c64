/*
 * Plays the saved badge as one chained scale sequence that the caller owns and passes to both
 * functions.
 */
#include "game/album/SavedIndicator.h"

#include <cmath>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace game {

void SavedIndicator::Run(engine::RectTransform* _badge, engine::Sequence& _sequence) {
  Kill(_sequence);
  if (!_badge) return;
  // Serves as a share of the full time: at scale 0.5 the first shrink takes 0.5 * 0.2 = 0.1
  // seconds. A mirrored badge would otherwise give a negative time.
  float current = std::fabs(_badge->LocalScale().x);
  _sequence = engine::TweenManager::CreateSequence();
  _sequence.Append(engine::tweens::DoScale(_badge, 0.0f, current * SAVED_INDICATOR_ANIMATE_DURATION))
      .Append(engine::tweens::DoScale(_badge, 1.0f, SAVED_INDICATOR_ANIMATE_DURATION))
      .AppendInterval(SAVED_INDICATOR_SIT_DURATION)
      .Append(engine::tweens::DoScale(_badge, 0.0f, SAVED_INDICATOR_ANIMATE_DURATION));
}

void SavedIndicator::Kill(engine::Sequence& _sequence) {
  if (_sequence.IsActive()) _sequence.Kill();
}

}  // namespace game
