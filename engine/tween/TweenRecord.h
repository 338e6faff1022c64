#pragma once
// Internal: the state of one tween or sequence in the manager's slot pool, and the operations the
// handles forward to. Only engine/tween includes this.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenAccess.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenValue.h"

namespace engine::detail {

constexpr uint32_t NO_CHILD = UINT32_MAX;

// One step of a sequence's timeline: a child tween or sequence, a callback, or nothing (an interval
// only lengthens the timeline and needs no step).
struct SequenceStep {
  double Start = 0;
  double Span = 0;  // the child's delay plus all its loops
  uint32_t Child = NO_CHILD;
  std::function<void()> Callback;
};

enum class RecordState : uint8_t { Free, Alive, Dead };

struct TweenRecord {
  // Identity and place.
  uint32_t Generation = 1;
  RecordState State = RecordState::Free;
  bool IsSequence = false;
  bool Nested = false;  // owned by the sequence Parent, which drives it
  uint32_t Parent = NO_CHILD;
  uint64_t Serial = 0;  // order of creation, so a walk can leave alone what it created itself
  int64_t CreatedFrame = 0;
  TweenTarget Target = 0;

  // Settings.
  float Duration = 0;  // one loop; a sequence's timeline length
  float DelaySeconds = 0;
  int Loops = 1;  // -1: endless
  LoopType Loop = LoopType::Restart;
  Ease EaseType = Ease::OutQuad;
  bool Unscaled = false;
  bool Relative = false;
  bool HasFrom = false;

  // Progress.
  bool Playing = true;
  bool DelayDone = false;
  bool Started = false;
  bool Complete = false;
  bool Moving = false;            // inside its own step: a Complete() from a callback is deferred
  bool CompleteRequested = false;
  bool KillWhenComplete = false;  // a nested tween that was completed by hand leaves its sequence
  double DelayElapsed = 0;
  double Elapsed = 0;  // since the delay ended, across loops
  int64_t CurrentLoop = 0;    // tweens: where the last write was, so a frame can step on without dividing
  double LoopPosition = 0;
  int64_t StartPlayedLoop = -1;  // sequences: the loop whose time-zero steps have fired
  uint32_t Revision = 0;         // bumped by every move, so an outer move sees it was overtaken

  // Value.
  TweenAccess Access;
  TweenValue Start, End, Change;

  // Sequence timeline.
  std::vector<SequenceStep> Steps;
  double LastAppendStart = 0;

  std::function<void()> OnStartCallback, OnUpdateCallback, OnCompleteCallback, OnKillCallback;
};

// The live record of _id, or null when the tween is gone.
TweenRecord* FindTween(TweenId _id);
void KillTween(TweenId _id, bool _complete);
void CompleteTween(TweenId _id);
void SetTweenTarget(TweenId _id, TweenTarget _target);
bool IsTweenPlaying(TweenId _id);
// Where: 0 append, 1 join, 2 insert at _time. False (and logged) when the child cannot be added.
bool AddToSequence(TweenId _sequence, TweenId _child, int _where, double _time);
bool AddSequenceCallback(TweenId _sequence, std::function<void()> _callback, int _where, double _time);
bool AddSequenceInterval(TweenId _sequence, double _seconds, bool _prepend);
// The full length of a record: infinity when endless.
double FullDuration(const TweenRecord& _record);

}  // namespace engine::detail
