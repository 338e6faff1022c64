/*
 * Implements the shared handle calls by looking up the tween's record by id on every call. When
 * the lookup finds nothing, setters change nothing and readers return false or zero. Simple
 * settings are written straight into the record; killing, completing and setting a target go
 * through functions in detail. No record pointer is kept between calls, so a handle can outlive
 * its tween.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

using detail::FindTween;

template <typename D>
bool TweenHandle<D>::IsActive() const {
  return FindTween(id) != nullptr;
}

template <typename D>
bool TweenHandle<D>::IsPlaying() const {
  return detail::IsTweenPlaying(id);
}

template <typename D>
bool TweenHandle<D>::IsComplete() const {
  auto* r = FindTween(id);
  return r && r->Complete;
}

template <typename D>
D& TweenHandle<D>::SetEase(Ease _ease) {
  // Has no check for started or nested tweens, so the curve can be swapped at any time while the
  // record lives.
  if (auto* r = FindTween(id)) r->EaseType = _ease;
  return Self();
}

template <typename D>
D& TweenHandle<D>::SetDelay(float _seconds) {
  auto* r = FindTween(id);
  if (!r) return Self();
  if (r->Nested || r->Started) Log::Error("A tween's delay can only be set before it starts and joins a sequence");
  else r->DelaySeconds = _seconds > 0 ? _seconds : 0;
  return Self();
}

template <typename D>
D& TweenHandle<D>::SetLoops(int _loops, LoopType _type) {
  auto* r = FindTween(id);
  if (!r) return Self();
  if (r->Nested) {
    Log::Error("A tween's loops can only be set before it joins a sequence");
    return Self();
  }
  // Stores -1 or a count of at least 1: -5 becomes -1 and 0 becomes 1. CompletedLoops relies on
  // this when it tests for a positive count.
  r->Loops = _loops < 0 ? -1 : (_loops == 0 ? 1 : _loops);
  r->Loop = _type;
  return Self();
}

template <typename D>
D& TweenHandle<D>::SetUpdate(bool _unscaled) {
  if (auto* r = FindTween(id)) r->Unscaled = _unscaled;
  return Self();
}

template <typename D>
D& TweenHandle<D>::SetTarget(TweenTarget _target) {
  detail::SetTweenTarget(id, _target);
  return Self();
}

template <typename D>
D& TweenHandle<D>::OnStart(std::function<void()> _callback) {
  // Each event has one slot, so a second call replaces the earlier callback. The same holds for
  // the other three events.
  if (auto* r = FindTween(id)) r->OnStartCallback = std::move(_callback);
  return Self();
}

template <typename D>
D& TweenHandle<D>::OnUpdate(std::function<void()> _callback) {
  if (auto* r = FindTween(id)) r->OnUpdateCallback = std::move(_callback);
  return Self();
}

template <typename D>
D& TweenHandle<D>::OnComplete(std::function<void()> _callback) {
  if (auto* r = FindTween(id)) r->OnCompleteCallback = std::move(_callback);
  return Self();
}

template <typename D>
D& TweenHandle<D>::OnKill(std::function<void()> _callback) {
  if (auto* r = FindTween(id)) r->OnKillCallback = std::move(_callback);
  return Self();
}

template <typename D>
void TweenHandle<D>::Kill(bool _complete) {
  detail::KillTween(id, _complete);
}

template <typename D>
void TweenHandle<D>::Complete() {
  detail::CompleteTween(id);
}

template <typename D>
void TweenHandle<D>::Pause() {
  // Clears only the record's flag; Elapsed is untouched, so Play goes on from the same point.
  if (auto* r = FindTween(id)) r->Playing = false;
}

template <typename D>
void TweenHandle<D>::Play() {
  if (auto* r = FindTween(id)) r->Playing = true;
}

template <typename D>
float TweenHandle<D>::Elapsed(bool _includeLoops) const {
  auto* r = FindTween(id);
  if (!r) return 0;
  // A zero duration must return here, as fmod by zero gives NaN.
  if (_includeLoops || r->Duration <= 0) return float(r->Elapsed);
  // With a duration of 2, 5 seconds elapsed read as 1. Exactly 4 read as 0 while running, but as 2
  // once complete.
  double inLoop = std::fmod(r->Elapsed, double(r->Duration));
  // The end of the last loop reads as its full length, not as zero.
  if (inLoop == 0 && r->Elapsed > 0 && r->Complete) inLoop = r->Duration;
  return float(inLoop);
}

template <typename D>
float TweenHandle<D>::Duration(bool _includeLoops) const {
  auto* r = FindTween(id);
  if (!r) return 0;
  return _includeLoops ? float(detail::FullDuration(*r)) : r->Duration;
}

template <typename D>
float TweenHandle<D>::Delay() const {
  auto* r = FindTween(id);
  return r ? r->DelaySeconds : 0;
}

template <typename D>
int TweenHandle<D>::Loops() const {
  auto* r = FindTween(id);
  return r ? r->Loops : 0;
}

template <typename D>
int TweenHandle<D>::CompletedLoops() const {
  auto* r = FindTween(id);
  // A zero-length tween cannot be divided into loops, so it counts as one when complete and none
  // before.
  if (!r || r->Duration <= 0) return r && r->Complete ? 1 : 0;
  // The small addition absorbs rounding in the summed time: a quotient of 1.9999999999 counts as 2
  // loops, not 1.
  int done = int(std::floor(r->Elapsed / r->Duration + 1e-9));
  // Caps finite tweens at their loop count; an endless one, with Loops at -1, is not capped.
  return r->Loops > 0 && done > r->Loops ? r->Loops : done;
}

template <typename D>
TweenTarget TweenHandle<D>::Target() const {
  auto* r = FindTween(id);
  return r ? r->Target : 0;
}

// The members are defined in this file, so other files can link only against these two
// instantiations. A new handle type needs its own line here, below all the definitions, with its
// full class included above.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace engine
