#pragma once
// Handle of a sequence: a timeline of tweens, intervals and callbacks that plays as one tween.
//
//   Sequence s = TweenManager::CreateSequence();
//   s.AppendCallback([&] { group.BlocksRaycasts = false; })
//    .Append(SlideTo(retracted, t))      // starts where the sequence currently ends
//    .Join(FadeTo(0, t))                 // starts with the last appended step
//    .AppendInterval(0.5f)
//    .Insert(0.1f, Pulse());             // at a fixed time
//
// A tween given to a sequence belongs to it: it no longer runs on its own, its start value is read when
// the sequence reaches it, and it dies with the sequence. Time left over when a step ends carries into
// the next step, so nothing is lost at fixed frame steps. A sequence can only be built before it starts;
// a tween can join one sequence only, before it has started, and not with endless loops.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle<Sequence> {
 public:
  using TweenHandle::TweenHandle;

  Sequence& Append(Tween _tween);
  Sequence& Append(Sequence _sequence);
  Sequence& Join(Tween _tween);
  Sequence& Join(Sequence _sequence);
  Sequence& Insert(float _time, Tween _tween);
  Sequence& Insert(float _time, Sequence _sequence);
  Sequence& AppendInterval(float _seconds);
  // Shifts everything already in the sequence later by _seconds.
  Sequence& PrependInterval(float _seconds);
  Sequence& AppendCallback(std::function<void()> _callback);
  Sequence& InsertCallback(float _time, std::function<void()> _callback);

 private:
  Sequence& Add(TweenId _child, int _where, float _time);
};

}  // namespace engine
