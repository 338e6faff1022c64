/*
 * Applies the settings that only single-value tweens have: a given start value and a relative end.
 * Both look up the record by id, do nothing when it is gone, and leave a started tween unchanged.
 */
#include "engine/tween/Tween.h"

#include <variant>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace engine {
namespace {

// T must match the accessor held in the record exactly. A delayed call holds none, so it takes the
// error path too.
template <typename T>
void SetFrom(TweenId _id, T _value, bool _jump) {
  auto* r = detail::FindTween(_id);
  if (!r) return;
  auto* access = std::get_if<TweenAccessor<T>>(&r->Access);
  if (!access) {
    Log::Error("A tween's From value is not of the type it tweens");
    return;
  }
  if (r->Started) {
    Log::Error("A tween's From value can only be set before it starts");
    return;
  }
  // HasFrom marks Start as given by the caller.
  r->Start = TweenValue::Pack(_value);
  r->HasFrom = true;
  // The setter is caller code, so it runs last, once the record is complete; neither r nor access
  // is used after it.
  if (_jump && access->Set) access->Set(_value);
}

}  // namespace

Tween& Tween::From(float _value, bool _jump) {
  SetFrom(id, _value, _jump);
  return *this;
}
Tween& Tween::From(Vector2 _value, bool _jump) {
  SetFrom(id, _value, _jump);
  return *this;
}
Tween& Tween::From(Vector3 _value, bool _jump) {
  SetFrom(id, _value, _jump);
  return *this;
}
Tween& Tween::From(Color _value, bool _jump) {
  SetFrom(id, _value, _jump);
  return *this;
}

Tween& Tween::SetRelative(bool _relative) {
  // Unlike From, a call after the start is ignored without a log entry.
  if (auto* r = detail::FindTween(id); r && !r->Started) r->Relative = _relative;
  return *this;
}

}  // namespace engine
