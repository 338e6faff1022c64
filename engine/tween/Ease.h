#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to the progress of its value.
// The library's default is OutQuad.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased progress at _t (clamped to [0, 1]); 0 at 0 and 1 at 1 for every curve.
float EaseValue(Ease _ease, float _t);

}  // namespace engine
