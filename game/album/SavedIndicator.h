#pragma once
// The saved badge of the photo panel and of the album: after a success it shrinks from wherever it is,
// grows to full size, sits, and shrinks away again, all by its scale.
#include "engine/core/RectTransform.h"
#include "engine/tween/Sequence.h"

namespace game {

struct SavedIndicator {
  static constexpr float SAVED_INDICATOR_ANIMATE_DURATION = 0.2f;
  static constexpr float SAVED_INDICATOR_SIT_DURATION = 2.0f;

  // Kills _sequence when it runs and starts the badge's animation on _badge in it. A badge caught in the
  // middle shrinks first, in time proportional to its scale, so a second success restarts it smoothly.
  static void Run(engine::RectTransform* _badge, engine::Sequence& _sequence);
  // Stops the animation where it is (nothing when none runs).
  static void Kill(engine::Sequence& _sequence);
};

}  // namespace game
