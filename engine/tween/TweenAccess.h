#pragma once
// How a tween reads and writes its value: a getter and setter pair of one tweenable type.
#include <functional>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

template <typename T>
struct TweenAccessor {
  std::function<T()> Get;
  std::function<void(T)> Set;
};

// Empty for delayed calls, which have no value.
using TweenAccess = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<Vector2>,
                                 TweenAccessor<Vector3>, TweenAccessor<Color>>;

}  // namespace engine
