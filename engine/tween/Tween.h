#pragma once
// Handle of a tween of one value, or of a delayed call. Made by TweenManager::To, From, Value and
// DelayedCall. See TweenHandle for the shared controls.
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween : public TweenHandle<Tween> {
 public:
  using TweenHandle::TweenHandle;

  // Starts from _value instead of the value read when the tween starts; with _jump, the setter is
  // given _value at once (a fade that "jumps to from at once, then moves to to"). The type must be the
  // tween's own; a mismatch is logged and ignored. Only before the tween has started.
  Tween& From(float _value, bool _jump = true);
  Tween& From(Vector2 _value, bool _jump = true);
  Tween& From(Vector3 _value, bool _jump = true);
  Tween& From(Color _value, bool _jump = true);

  // The end value is an offset from the start value (read when the tween starts).
  Tween& SetRelative(bool _relative = true);
};

}  // namespace engine
