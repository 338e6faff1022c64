/*
 * Computes easing curves from a handful of "in" shapes. EaseValue settles both ends first and then
 * switches on the curve, so the helpers it calls get progress strictly between 0 and 1. Most "out"
 * and "in-out" forms come from the Out and InOut templates, which mirror an "in" function passed
 * at compile time; sine, elastic and bounce have some direct formulas. Nothing here keeps state,
 * so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;          // the classic overshoot: about 10 %
// About 2.595. InOut halves its curve, which would halve the overshoot too, so InBackInOut uses
// this larger factor.
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC_PERIOD = 2 * PI / 3;
constexpr float ELASTIC_IN_OUT_PERIOD = 2 * PI / 4.5f;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between the hits. N
// is D squared, so the first piece reaches N / (D * D) = 1 at _t = 1 / D; the second starts there
// at 7.5625 * 0.0331 + 0.75 = 1. Changing one constant alone breaks the joins.
float OutBounce(float _t) {
  constexpr float N = 7.5625f, D = 2.75f;
  if (_t < 1 / D) return N * _t * _t;
  if (_t < 2 / D) {
    _t -= 1.5f / D;
    return N * _t * _t + 0.75f;
  }
  if (_t < 2.5f / D) {
    _t -= 2.25f / D;
    return N * _t * _t + 0.9375f;
  }
  _t -= 2.625f / D;
  return N * _t * _t + 0.984375f;
}

// "In" curves mirrored into "Out" and "InOut" ones.
template <float (*IN)(float)>
float Out(float _t) {
  // Runs IN backwards and upside down: for InQuad at 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
  return 1 - IN(1 - _t);
}
template <float (*IN)(float)>
float InOut(float _t) {
  // Each half plays IN at double speed and half height: InQuad gives 0.125 at 0.25 and 0.875 at
  // 0.75. The halves meet at 0.5 only if IN(1) is 1.
  return _t < 0.5f ? IN(2 * _t) / 2 : 1 - IN(2 - 2 * _t) / 2;
}

float InSine(float _t) { return 1 - std::cos(_t * PI / 2); }
float InQuad(float _t) { return _t * _t; }
float InCubic(float _t) { return _t * _t * _t; }
float InQuart(float _t) { return _t * _t * _t * _t; }
// The power alone would give 2^-10, about 0.001, at zero, hence the explicit 0.
float InExpo(float _t) { return _t <= 0 ? 0 : std::pow(2.f, 10 * _t - 10); }
// The max keeps the root from turning into NaN should _t stray just past 1.
float InCirc(float _t) { return 1 - std::sqrt(std::max(0.f, 1 - _t * _t)); }
// Dips below zero before rising: at 0.5 it gives about -0.088. Setters must cope with values
// outside the start-to-end range.
float InBack(float _t) { return (BACK + 1) * _t * _t * _t - BACK * _t * _t; }
float InBackInOut(float _t) { return _t * _t * ((BACK_IN_OUT + 1) * _t - BACK_IN_OUT); }
float InElastic(float _t) {
  if (_t <= 0 || _t >= 1) return _t <= 0 ? 0 : 1;
  return -std::pow(2.f, 10 * _t - 10) * std::sin((_t * 10 - 10.75f) * ELASTIC_PERIOD);
}
// Written out because its period differs from InElastic's. At 0.5 the sine is -1, so both branches
// give 0.5 and join without a step.
float InOutElastic(float _t) {
  if (_t <= 0 || _t >= 1) return _t <= 0 ? 0 : 1;
  float s = std::sin((20 * _t - 11.125f) * ELASTIC_IN_OUT_PERIOD);
  return _t < 0.5f ? -(std::pow(2.f, 20 * _t - 10) * s) / 2 : std::pow(2.f, -20 * _t + 10) * s / 2 + 1;
}
float InBounce(float _t) { return 1 - OutBounce(1 - _t); }

}  // namespace

float EaseValue(Ease _ease, float _t) {
  // The ends are exact for every curve, so a finished tween lands exactly on its end value.
  if (_t <= 0) return 0;
  if (_t >= 1) return 1;
  switch (_ease) {
    case Ease::Linear: return _t;
    case Ease::InSine: return InSine(_t);
    case Ease::OutSine: return std::sin(_t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * _t) - 1) / 2;
    case Ease::InQuad: return InQuad(_t);
    case Ease::OutQuad: return Out<InQuad>(_t);
    case Ease::InOutQuad: return InOut<InQuad>(_t);
    case Ease::InCubic: return InCubic(_t);
    case Ease::OutCubic: return Out<InCubic>(_t);
    case Ease::InOutCubic: return InOut<InCubic>(_t);
    case Ease::InQuart: return InQuart(_t);
    case Ease::OutQuart: return Out<InQuart>(_t);
    case Ease::InOutQuart: return InOut<InQuart>(_t);
    case Ease::InExpo: return InExpo(_t);
    case Ease::OutExpo: return Out<InExpo>(_t);
    case Ease::InOutExpo: return InOut<InExpo>(_t);
    case Ease::InCirc: return InCirc(_t);
    case Ease::OutCirc: return Out<InCirc>(_t);
    case Ease::InOutCirc: return InOut<InCirc>(_t);
    case Ease::InBack: return InBack(_t);
    case Ease::OutBack: return Out<InBack>(_t);
    case Ease::InOutBack: return InOut<InBackInOut>(_t);
    case Ease::InElastic: return InElastic(_t);
    case Ease::OutElastic: return Out<InElastic>(_t);
    case Ease::InOutElastic: return InOutElastic(_t);
    case Ease::InBounce: return InBounce(_t);
    case Ease::OutBounce: return OutBounce(_t);
    case Ease::InOutBounce: return InOut<InBounce>(_t);
  }
  // Reached only by a value that is none of the enumerators, which then plays as linear.
  return _t;
}

}  // namespace engine
