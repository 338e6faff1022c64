#pragma once
// What tweens and sequences share: settings, callbacks, control and readers, on a generational id.
//
// A handle is a small value; copy it freely. Once its tween has finished or been killed the handle reads
// as inactive and every call on it does nothing, so holding one across frames is always safe.
// Settings return the handle itself so they chain:
//   TweenManager::To(...).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(id);
// Settings that shape a tween's timeline (delay, loops) must be made before it is put in a sequence.
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace engine {

template <typename Derived>
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId _id) : id(_id) {}

  TweenId Id() const { return id; }
  // Alive: not yet finished nor killed.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Alive, not paused and not complete. A tween inside a sequence plays when its sequence does.
  bool IsPlaying() const;
  bool IsComplete() const;

  Derived& SetEase(Ease _ease);
  Derived& SetDelay(float _seconds);
  // _loops: 1 plays once, -1 loops for ever. A yoyo pass back counts as a loop.
  Derived& SetLoops(int _loops, LoopType _type = LoopType::Restart);
  // True: unscaled time (runs while the game is paused). Scaled game time by default.
  Derived& SetUpdate(bool _unscaled);
  Derived& SetTarget(TweenTarget _target);

  // OnStart: when it starts (after its delay). OnUpdate: after every step. OnComplete: when it reaches
  // its end, or Complete() is called. OnKill: when it dies, by Kill or after completing.
  Derived& OnStart(std::function<void()> _callback);
  Derived& OnUpdate(std::function<void()> _callback);
  Derived& OnComplete(std::function<void()> _callback);
  Derived& OnKill(std::function<void()> _callback);

  // Stops it where it is, or, with _complete, jumps to the end first (OnComplete fires).
  void Kill(bool _complete = false);
  // Jumps to the end value and fires OnComplete, then dies. An endless loop finishes its current pass.
  void Complete();
  void Pause();
  void Play();

  // Seconds played since the delay ended: in total, or within the current loop.
  float Elapsed(bool _includeLoops = true) const;
  // Length of one loop, or of all loops (infinity when endless); the delay is not included.
  float Duration(bool _includeLoops = true) const;
  float Delay() const;
  int Loops() const;
  int CompletedLoops() const;
  TweenTarget Target() const;

 protected:
  Derived& Self() { return static_cast<Derived&>(*this); }
  TweenId id;
};

}  // namespace engine
