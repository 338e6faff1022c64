/*
 * Turns a float, vector or colour into four floats and back, with component-wise arithmetic in
 * between, so a start plus a scaled change needs no knowledge of the type.
 */
#pragma once
// The four floats every tweenable type packs into, so one interpolation serves all of them.
#include <concepts>

#include "engine/core/Math.h"

namespace engine {

template <typename T>
concept TweenableValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

struct TweenValue {
  // Slots a type does not use are packed as 0 and stay 0 through sums, differences and finite
  // scaling.
  float V[4] = {0, 0, 0, 0};

  static TweenValue Pack(float _v) { return {{_v, 0, 0, 0}}; }
  static TweenValue Pack(Vector2 _v) { return {{_v.x, _v.y, 0, 0}}; }
  static TweenValue Pack(Vector3 _v) { return {{_v.x, _v.y, _v.z, 0}}; }
  static TweenValue Pack(Color _v) { return {{_v.r, _v.g, _v.b, _v.a}}; }

  template <TweenableValue T>
  T Unpack() const {
    // The last branch takes whatever the concept admits beyond the first three, so a type added to
    // TweenableValue needs its own branch here and its own Pack.
    if constexpr (std::same_as<T, float>) return V[0];
    else if constexpr (std::same_as<T, Vector2>) return Vector2(V[0], V[1]);
    else if constexpr (std::same_as<T, Vector3>) return Vector3(V[0], V[1], V[2]);
    else return Color(V[0], V[1], V[2], V[3]);
  }

  TweenValue operator+(const TweenValue& _o) const {
    return {{V[0] + _o.V[0], V[1] + _o.V[1], V[2] + _o.V[2], V[3] + _o.V[3]}};
  }
  TweenValue operator-(const TweenValue& _o) const {
    return {{V[0] - _o.V[0], V[1] - _o.V[1], V[2] - _o.V[2], V[3] - _o.V[3]}};
  }
  TweenValue operator*(float _s) const { return {{V[0] * _s, V[1] * _s, V[2] * _s, V[3] * _s}}; }
};

}  // namespace engine
