#pragma once
// The tween facility: makes tweens, sequences and delayed calls and plays them once per frame.
//
// Sections: making tweens, targets, the frame hook, capacity and tests.
//
// A tween moves a value through a getter and setter from the value it reads when it starts (after its
// delay) to an end value, with an ease (OutQuad unless told otherwise), in scaled game time unless told
// otherwise. A tween made in frame N first moves in frame N + 1, so its whole length lies after its
// creation, just as a task's Delay. Finished tweens are killed and their handles read as inactive.
//
// A shortcut for an engine object is three lines over To (a getter, a setter, the target key):
//   Tween DoFade(CanvasGroupRef _group, float _to, float _duration) {
//     return TweenManager::To<float>([_group] { return _group->Alpha(); },
//                                    [_group](float _a) { _group->SetAlpha(_a); }, _to, _duration)
//         .SetTarget(_group.Key());
//   }
// Its setter is never called again once OnTargetDestroyed(key) has run, so it needs no check of its own.
//
// Walks use flat arrays and allocate nothing in steady state; callbacks may kill or start tweens while
// the walk runs (removals are marked and compacted afterwards). Main thread only.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAccess.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class TweenManager {
 public:
  // --- Making tweens ---

  // Tween from the value the getter gives when the tween starts to _end.
  template <TweenableValue T>
  static Tween To(std::type_identity_t<std::function<T()>> _getter,
                  std::type_identity_t<std::function<void(T)>> _setter, T _end, float _duration) {
    return MakeTween(TweenAccessor<T>{std::move(_getter), std::move(_setter)}, TweenValue::Pack(_end), _duration);
  }
  // Tween from _from (set at once) to the value the getter gives now.
  template <TweenableValue T>
  static Tween From(std::type_identity_t<std::function<T()>> _getter,
                    std::type_identity_t<std::function<void(T)>> _setter, T _from, float _duration) {
    T end = _getter ? _getter() : T{};
    return To<T>(std::move(_getter), std::move(_setter), end, _duration).From(_from);
  }
  // Tween of a value that lives nowhere but in the setter's calls (a zoom written on every update).
  template <TweenableValue T>
  static Tween Value(T _from, T _to, float _duration, std::type_identity_t<std::function<void(T)>> _setter) {
    return To<T>([_from] { return _from; }, std::move(_setter), _to, _duration);
  }
  // Calls _callback once after _seconds (scaled time unless _unscaled).
  static Tween DelayedCall(float _seconds, std::function<void()> _callback, bool _unscaled = false);
  static Sequence CreateSequence();

  // --- Targets ---

  // Kills every tween bound to _target, sequences included; with _complete they jump to their end first.
  // A tween inside a sequence leaves it; the sequence plays on without it.
  static int KillTweensOf(TweenTarget _target, bool _complete = false);
  static int CompleteTweensOf(TweenTarget _target);
  // The object tree calls this when an object dies: its tweens die without completing and their setters
  // are never called again.
  static void OnTargetDestroyed(TweenTarget _target);
  static bool IsTweening(TweenTarget _target);

  // --- Frame hook ---

  // Called once per frame by the frame loop after task resumption, with this frame's deltas.
  static void Update(float _scaledDelta, float _unscaledDelta);
  // Same, with the deltas of engine::Time.
  static void Update();
  // Seconds of real time until a tween next needs a frame: 0 while one moves, the rest of its delay
  // while it waits (a delayed call: until it fires), Activity::NEVER with none playing.
  static double NextFrameIn();

  // --- Capacity and tests ---

  // Reserves room so that this many tweens and sequences run without allocating. Going past it works
  // (the room grows, and that is logged once).
  static void SetCapacity(int _tweens, int _sequences);
  // Tweens and sequences alive, nested ones included.
  static int ActiveTweenCount();
  static int ActiveSequenceCount();
  // Drops every tween without calling anything (tests).
  static void Reset();

 private:
  static Tween MakeTween(TweenAccess _access, TweenValue _end, float _duration);
};

}  // namespace engine
