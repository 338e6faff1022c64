#include "engine/tween/TweenManager.h"

// Sections:
//   the pool       slots in fixed pages (records never move), free list, the top-level walk list
//   busy scopes    removals wait until no walk or callback is running, then compact
//   moving         GoTo: a record's state as a function of its elapsed time; sequences drive children
//   killing        kill, complete, targets
//   building       making tweens and sequences
//   frame hook     Update; NextFrameIn, what the tweens need of a resting loop
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Activity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

using detail::NO_CHILD;
using detail::RecordState;
using detail::SequenceStep;
using detail::TweenRecord;

namespace {

// ---------------------------------------------------------------------------------------------------
// The pool

constexpr uint32_t PAGE_BITS = 6;
constexpr uint32_t PAGE_SIZE = 1u << PAGE_BITS;
constexpr int DEFAULT_TWEENS = 200;
constexpr int DEFAULT_SEQUENCES = 50;

struct World {
  // Pages never move, so a record stays put while callbacks make new tweens (which may add pages).
  std::vector<std::unique_ptr<TweenRecord[]>> Pages;
  uint32_t SlotCount = 0;  // slots handed out so far
  std::vector<uint32_t> FreeSlots;
  std::vector<uint32_t> Active;  // top-level records in creation order; the frame walk
  std::vector<uint32_t> PendingRelease;
  // The target of every slot side by side (0 when free or unbound), so a search by target, which the
  // object tree makes for every object it destroys, reads a few kilobytes instead of every record.
  std::vector<TweenTarget> Targets;
  int BusyDepth = 0;
  bool ActiveDirty = false;
  uint64_t NextSerial = 1;
  int CapacityTweens = DEFAULT_TWEENS, CapacitySequences = DEFAULT_SEQUENCES;
  int AliveTweens = 0, AliveSequences = 0;
  bool GrowthLogged = false;

  TweenRecord& Rec(uint32_t _index) { return Pages[_index >> PAGE_BITS][_index & (PAGE_SIZE - 1)]; }

  void Reserve(size_t _slots) {
    while (Pages.size() * PAGE_SIZE < _slots) Pages.push_back(std::make_unique<TweenRecord[]>(PAGE_SIZE));
    Targets.resize(Pages.size() * PAGE_SIZE, 0);
    FreeSlots.reserve(_slots);
    Active.reserve(_slots);
    PendingRelease.reserve(_slots);
  }
};

World& W() {
  static World world = [] {
    World w;
    w.Reserve(DEFAULT_TWEENS + DEFAULT_SEQUENCES);
    Activity::AddSource(&TweenManager::NextFrameIn);
    return w;
  }();
  return world;
}

// Float frame deltas summed over many frames drift by a few ulps; within this much of a mark counts as
// on it, so that 30 steps of 1/60 s end a half-second tween exactly on frame 30.
double Tolerance(double _t) { return 1e-6 + std::abs(_t) * 1e-6; }

bool IsAlive(uint32_t _index, uint32_t _generation) {
  TweenRecord& r = W().Rec(_index);
  return r.State == RecordState::Alive && r.Generation == _generation;
}

// ---------------------------------------------------------------------------------------------------
// Busy scopes

void Release(uint32_t _index);

void Flush() {
  World& w = W();
  // Compact before freeing, so no index in the walk list can name a slot that has been reused.
  if (w.ActiveDirty) {
    std::erase_if(w.Active, [&w](uint32_t _i) {
      TweenRecord& r = w.Rec(_i);
      return r.State != RecordState::Alive || r.Nested;
    });
    w.ActiveDirty = false;
  }
  for (uint32_t index : w.PendingRelease) Release(index);
  w.PendingRelease.clear();
}

// While one is alive, killed records keep their memory (a callback of theirs may be running).
struct Busy {
  Busy() { ++W().BusyDepth; }
  ~Busy() {
    if (--W().BusyDepth == 0) Flush();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

// Calls a record's callback; false when the record died during it.
bool Fire(std::function<void()>& _callback, uint32_t _index, uint32_t _generation) {
  if (!_callback) return true;
  _callback();
  return IsAlive(_index, _generation);
}

void Release(uint32_t _index) {
  World& w = W();
  TweenRecord& r = w.Rec(_index);
  if (r.State == RecordState::Free) return;
  for (SequenceStep& step : r.Steps)
    if (step.Child != NO_CHILD) Release(step.Child);
  if (r.IsSequence) --w.AliveSequences;
  else --w.AliveTweens;
  uint32_t generation = r.State == RecordState::Alive ? r.Generation + 1 : r.Generation;
  std::vector<SequenceStep> steps = std::move(r.Steps);
  steps.clear();
  r = TweenRecord{};
  r.Generation = generation;
  r.Steps = std::move(steps);  // keeps its capacity for the next sequence in this slot
  w.Targets[_index] = 0;
  w.FreeSlots.push_back(_index);
}

// ---------------------------------------------------------------------------------------------------
// Moving

bool GoTo(uint32_t _index, double _target, bool _completing = false);

double LoopsFull(const TweenRecord& _r) {
  if (_r.Duration <= 0) return 0;
  if (_r.Loops < 0) return std::numeric_limits<double>::infinity();
  return double(_r.Duration) * _r.Loops;
}

// A record whose steps show nothing and call nothing until it ends (a delayed call): no value to write, no
// update or start callback, not a sequence, with an end.
bool Quiet(const TweenRecord& _r) {
  return !_r.IsSequence && std::holds_alternative<std::monostate>(_r.Access) && !_r.OnUpdateCallback &&
         (_r.Started || !_r.OnStartCallback) && std::isfinite(LoopsFull(_r));
}

// Where an elapsed time falls: the loop and the time within it. A time on a boundary starts the next
// loop, except at the very end and when _endOfPass asks for the end of the pass that just finished.
void Locate(const TweenRecord& _r, double _elapsed, bool _endOfPass, int64_t& _loop, double& _position) {
  const double d = _r.Duration;
  const double full = LoopsFull(_r);
  if (d <= 0) {
    _loop = 0;
    _position = 0;
    return;
  }
  if (_elapsed >= full) {
    _loop = _r.Loops - 1;
    _position = d;
    return;
  }
  _loop = int64_t(std::floor(_elapsed / d));
  _position = _elapsed - double(_loop) * d;
  if (_position >= d - Tolerance(d)) {
    ++_loop;
    _position = 0;
  } else if (_position < 0) {
    _position = 0;
  }
  if (_endOfPass && _position == 0 && _loop > 0) {
    --_loop;
    _position = d;
  }
}

void CaptureStart(TweenRecord& _r) {
  TweenValue current;
  std::visit(
      [&](auto& _a) {
        using A = std::decay_t<decltype(_a)>;
        if constexpr (!std::is_same_v<A, std::monostate>) {
          if (_a.Get) current = TweenValue::Pack(_a.Get());
        }
      },
      _r.Access);
  if (!_r.HasFrom) _r.Start = current;
  if (_r.Relative) _r.End = _r.Start + _r.End;
  _r.Change = _r.End - _r.Start;
}

// Writes the value at _position seconds into loop _loop, and remembers where that is so the next
// frame can step on from there without dividing.
void ApplyAt(TweenRecord& _r, int64_t _loop, double _position) {
  _r.CurrentLoop = _loop;
  _r.LoopPosition = _position;
  if (std::holds_alternative<std::monostate>(_r.Access)) return;
  float t = _r.Duration > 0 ? float(_position / _r.Duration) : 1.f;
  if (_r.Loop == LoopType::Yoyo && (_loop & 1)) t = 1 - t;
  TweenValue base = _r.Loop == LoopType::Incremental ? _r.Start + _r.Change * float(_loop) : _r.Start;
  TweenValue value = base + _r.Change * EaseValue(_r.EaseType, t);
  std::visit(
      [&](auto& _a) {
        using A = std::decay_t<decltype(_a)>;
        if constexpr (!std::is_same_v<A, std::monostate>) {
          using T = decltype(_a.Get());
          if (_a.Set) _a.Set(value.template Unpack<T>());
        }
      },
      _r.Access);
}

void Apply(TweenRecord& _r, bool _endOfPass = false) {
  int64_t loop;
  double position;
  Locate(_r, _r.Elapsed, _endOfPass, loop, position);
  ApplyAt(_r, loop, position);
}

// Puts a record back at time zero without firing anything: the children of a restarting sequence.
void Rewind(uint32_t _index) {
  TweenRecord& r = W().Rec(_index);
  if (r.State != RecordState::Alive || !r.Started) return;
  if (r.IsSequence) {
    for (size_t i = r.Steps.size(); i-- > 0;)
      if (r.Steps[i].Child != NO_CHILD) Rewind(r.Steps[i].Child);
    r.StartPlayedLoop = -1;
    r.Elapsed = 0;
  } else {
    r.Elapsed = 0;
    Apply(r);
  }
  r.Complete = false;
}

// Drives a nested child to _local seconds after its step's start (its delay included).
void DriveChild(uint32_t _child, double _local) {
  TweenRecord& c = W().Rec(_child);
  if (c.State != RecordState::Alive) return;
  double elapsed = _local - c.DelaySeconds;
  if (elapsed < -Tolerance(c.DelaySeconds)) {
    if (c.Started) GoTo(_child, 0);
    return;
  }
  // Inside the loop it is already in: step there without the general move.
  if (!c.IsSequence && c.Started && !c.Complete && !c.Moving && c.Duration > 0) {
    const double position = elapsed - double(c.CurrentLoop) * c.Duration;
    if (position >= 0 && position < c.Duration - Tolerance(c.Duration)) {
      c.Elapsed = elapsed;
      ApplyAt(c, c.CurrentLoop, position);
      Fire(c.OnUpdateCallback, _child, c.Generation);
      return;
    }
  }
  GoTo(_child, std::max(0.0, elapsed));
}

// Plays one stretch of a sequence's timeline within one loop, from local time _a to _b (backwards when
// _b < _a). Steps at _a itself fire only when the stretch opens a loop. False when the sequence died or
// was moved by one of its own callbacks.
bool PlayTimeline(uint32_t _index, int64_t _loop, double _a, double _b, bool _opensLoop) {
  World& w = W();
  TweenRecord& r = w.Rec(_index);
  const uint32_t generation = r.Generation;
  const uint32_t revision = r.Revision;
  const double eps = Tolerance(r.Duration);
  bool includeStart = _opensLoop && r.StartPlayedLoop != _loop;
  if (includeStart) r.StartPlayedLoop = _loop;
  auto stillOurs = [&] { return IsAlive(_index, generation) && r.Revision == revision; };

  if (_b >= _a) {
    for (size_t i = 0; i < r.Steps.size(); ++i) {
      SequenceStep& step = r.Steps[i];
      const double s = step.Start;
      if (step.Child == NO_CHILD) {
        if (!step.Callback) continue;
        bool reached = s > _a + eps || (includeStart && s >= _a - eps);
        if (reached && s <= _b + eps) {
          step.Callback();
          if (!stillOurs()) return false;
        }
        continue;
      }
      const double e = s + step.Span;
      if (_b + eps < s || (_a > e + eps && !includeStart)) continue;
      DriveChild(step.Child, std::clamp(_b - s, 0.0, step.Span));
      if (!stillOurs()) return false;
    }
  } else {
    for (size_t i = r.Steps.size(); i-- > 0;) {
      SequenceStep& step = r.Steps[i];
      const double s = step.Start;
      if (step.Child == NO_CHILD) {
        if (step.Callback && s < _a - eps && s >= _b - eps) {
          step.Callback();
          if (!stillOurs()) return false;
        }
        continue;
      }
      const double e = s + step.Span;
      if (_a + eps < s || _b > e + eps) continue;
      DriveChild(step.Child, std::clamp(_b - s, 0.0, step.Span));
      if (!stillOurs()) return false;
    }
  }
  return true;
}

// Moves a sequence's timeline from one elapsed time to another, loop by loop.
bool MoveSequence(uint32_t _index, double _from, double _to) {
  TweenRecord& r = W().Rec(_index);
  const double d = r.Duration;
  if (d <= 0) return PlayTimeline(_index, 0, 0, 0, true);
  const double eps = Tolerance(d);
  const bool yoyo = r.Loop == LoopType::Yoyo;
  double pos = _from;
  if (_to >= _from) {
    const double full = LoopsFull(r);
    int64_t loop = int64_t(std::floor(pos / d));
    // A previous move that ended on a boundary has already opened the next loop.
    if (pos - double(loop) * d >= d - eps) ++loop;
    if (r.Loops > 0) loop = std::min<int64_t>(loop, r.Loops - 1);
    for (;;) {
      const double loopStart = double(loop) * d, loopEnd = loopStart + d;
      const double segEnd = std::min(_to, loopEnd);
      const double a = std::clamp(pos - loopStart, 0.0, d), b = std::clamp(segEnd - loopStart, 0.0, d);
      const bool opens = a <= eps;
      if (opens && loop > 0 && !yoyo && r.StartPlayedLoop != loop) {
        for (size_t i = r.Steps.size(); i-- > 0;)
          if (r.Steps[i].Child != NO_CHILD) Rewind(r.Steps[i].Child);
      }
      bool ok = (yoyo && (loop & 1)) ? PlayTimeline(_index, loop, d - a, d - b, false)
                                     : PlayTimeline(_index, loop, a, b, opens && (loop == 0 || !yoyo));
      if (!ok) return false;
      pos = segEnd;
      // Stopped inside this loop, or that was the last one. Otherwise the next loop opens now, even when
      // the move ends right on the boundary, as a tween shows its next loop's start there.
      if (loopEnd - pos > eps || loopEnd >= full - Tolerance(full)) break;
      ++loop;
    }
  } else {
    // Only a sequence nested in a yoyo sequence plays backwards in its own time.
    do {
      int64_t loop = std::max<int64_t>(0, int64_t(std::ceil(pos / d)) - 1);
      const double loopStart = double(loop) * d;
      const double segEnd = std::max(_to, loopStart);
      const double a = std::clamp(pos - loopStart, 0.0, d), b = std::clamp(segEnd - loopStart, 0.0, d);
      bool ok = (yoyo && (loop & 1)) ? PlayTimeline(_index, loop, d - a, d - b, false)
                                     : PlayTimeline(_index, loop, a, b, false);
      if (!ok) return false;
      pos = segEnd;
    } while (pos - _to > eps);
  }
  return true;
}

// Where Complete() takes a record: its end, or for an endless loop the end of the pass in progress.
double CompletionTarget(const TweenRecord& _r) {
  double full = LoopsFull(_r);
  if (std::isfinite(full)) return full;
  double d = _r.Duration;
  return (std::floor(_r.Elapsed / d + 1e-9) + 1) * d;
}

void KillRecord(uint32_t _index, bool _fireOnKill);

// Sets a record to its state at _target seconds after its delay: starts it if needed (reading its
// start value), applies the value or plays the timeline, fires OnUpdate and, at the end, OnComplete.
// A top-level record that completes is killed. False when the record died on the way.
bool GoTo(uint32_t _index, double _target, bool _completing) {
  TweenRecord& r = W().Rec(_index);
  const uint32_t generation = r.Generation;
  if (r.State != RecordState::Alive) return false;
  if ((r.Duration <= 0 || r.Nested) && r.Loops < 0) r.Loops = 1;  // endless nothing would never end
  r.Moving = true;
  for (;;) {
    double full = LoopsFull(r);
    if (std::isfinite(full) && _target >= full - Tolerance(full)) _target = full;
    if (r.Duration > 0 && std::isfinite(_target)) {
      double boundary = std::round(_target / r.Duration) * r.Duration;
      if (std::abs(_target - boundary) <= Tolerance(boundary)) _target = boundary;
    }
    if (!r.Started) {
      r.Started = true;
      if (!r.IsSequence) CaptureStart(r);
      if (!Fire(r.OnStartCallback, _index, generation)) return false;
    }
    const double from = r.Elapsed;
    r.Elapsed = _target;
    ++r.Revision;
    if (r.IsSequence) {
      if (!MoveSequence(_index, from, _target)) {
        if (!IsAlive(_index, generation)) return false;
        r.Moving = false;
        return true;
      }
    } else {
      Apply(r, _completing);
    }
    if (!Fire(r.OnUpdateCallback, _index, generation)) return false;
    // Its own callback asked for completion: finish the move at the end (once; a callback that asks
    // again while the completing move runs is already served).
    if (r.CompleteRequested) {
      r.CompleteRequested = false;
      if (!_completing) {
        _target = CompletionTarget(r);
        _completing = true;
        continue;
      }
    }
    break;
  }
  r.Moving = false;
  const bool atEnd = _completing || _target >= LoopsFull(r);
  if (atEnd && !r.Complete) {
    r.Complete = true;
    if (!Fire(r.OnCompleteCallback, _index, generation)) return false;
  } else if (!atEnd) {
    r.Complete = false;
  }
  if (r.Complete && (!r.Nested || r.KillWhenComplete)) {
    KillRecord(_index, true);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Killing

void KillChildren(TweenRecord& _r) {
  for (SequenceStep& step : _r.Steps) {
    if (step.Child == NO_CHILD) continue;
    TweenRecord& c = W().Rec(step.Child);
    if (c.State != RecordState::Alive) continue;
    c.State = RecordState::Dead;
    ++c.Generation;
    KillChildren(c);
  }
}

// Marks a record dead at once (its handles read inactive, nothing of it runs again) and frees it when
// no walk or callback is running. Nested records are freed with their sequence.
void KillRecord(uint32_t _index, bool _fireOnKill) {
  World& w = W();
  TweenRecord& r = w.Rec(_index);
  if (r.State != RecordState::Alive) return;
  Busy busy;
  r.State = RecordState::Dead;
  ++r.Generation;
  KillChildren(r);
  if (!r.Nested) {
    w.PendingRelease.push_back(_index);
    w.ActiveDirty = true;
  }
  if (_fireOnKill && r.OnKillCallback) r.OnKillCallback();
}

void CompleteRecord(uint32_t _index) {
  TweenRecord& r = W().Rec(_index);
  if (r.State != RecordState::Alive) return;
  Busy busy;
  r.KillWhenComplete = true;
  if (r.Moving) {
    r.CompleteRequested = true;  // its own callback: the running move finishes the job
    return;
  }
  if (!r.DelayDone) r.DelayDone = true;
  GoTo(_index, CompletionTarget(r), true);
}

void KillIndex(uint32_t _index, bool _complete) {
  if (_complete) CompleteRecord(_index);
  else KillRecord(_index, true);
}

int KillWhere(TweenTarget _target, bool _complete) {
  if (_target == 0) return 0;
  World& w = W();
  const uint32_t slots = w.SlotCount;
  // Nearly every destroyed object has no tween: one tight scan of the keys answers that.
  auto first = std::find(w.Targets.begin(), w.Targets.begin() + slots, _target);
  if (first == w.Targets.begin() + slots) return 0;
  Busy busy;
  // Tweens made by the callbacks of this walk are left alone.
  const uint64_t serialLimit = w.NextSerial;
  int killed = 0;
  for (uint32_t i = uint32_t(first - w.Targets.begin()); i < slots; ++i) {
    if (w.Targets[i] != _target) continue;
    TweenRecord& r = w.Rec(i);
    if (r.State != RecordState::Alive || r.Target != _target || r.Serial >= serialLimit) continue;
    KillIndex(i, _complete);
    ++killed;
  }
  return killed;
}

// ---------------------------------------------------------------------------------------------------
// Building

uint32_t Allocate(bool _sequence) {
  World& w = W();
  uint32_t index;
  if (!w.FreeSlots.empty()) {
    index = w.FreeSlots.back();
    w.FreeSlots.pop_back();
  } else {
    if (w.SlotCount == w.Pages.size() * PAGE_SIZE) w.Reserve(w.SlotCount + PAGE_SIZE);
    index = w.SlotCount++;
  }
  (_sequence ? w.AliveSequences : w.AliveTweens)++;
  if (!w.GrowthLogged && (w.AliveTweens > w.CapacityTweens || w.AliveSequences > w.CapacitySequences)) {
    w.GrowthLogged = true;
    Log::Info("Tween capacity of <color=cyan>" + std::to_string(w.CapacityTweens) + "</color> tweens and <color=cyan>" +
              std::to_string(w.CapacitySequences) + "</color> sequences exceeded; growing");
  }
  TweenRecord& r = w.Rec(index);
  r.State = RecordState::Alive;
  r.IsSequence = _sequence;
  r.Serial = w.NextSerial++;
  r.CreatedFrame = Time::FrameCount();
  w.Active.push_back(index);
  return index;
}

TweenId IdOf(uint32_t _index) { return {_index, W().Rec(_index).Generation}; }

std::optional<uint32_t> IndexOf(TweenId _id) {
  World& w = W();
  if (_id.Index >= w.SlotCount) return std::nullopt;
  TweenRecord& r = w.Rec(_id.Index);
  if (r.State != RecordState::Alive || r.Generation != _id.Generation) return std::nullopt;
  return _id.Index;
}

// A sequence can be built until it starts, and not once it sits inside another one (its length is
// already part of its parent's timeline).
TweenRecord* BuildableSequence(TweenId _id) {
  TweenRecord* r = detail::FindTween(_id);
  if (!r) return nullptr;
  if (!r->IsSequence) return nullptr;
  if (r->Started || r->Nested) {
    Log::Error("A sequence can only be built before it starts and before it joins another sequence");
    return nullptr;
  }
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Operations of the handles

namespace detail {

TweenRecord* FindTween(TweenId _id) {
  auto index = IndexOf(_id);
  return index ? &W().Rec(*index) : nullptr;
}

double FullDuration(const TweenRecord& _record) { return LoopsFull(_record); }

void SetTweenTarget(TweenId _id, TweenTarget _target) {
  if (auto index = IndexOf(_id)) {
    W().Rec(*index).Target = _target;
    W().Targets[*index] = _target;
  }
}

bool IsTweenPlaying(TweenId _id) {
  TweenRecord* r = FindTween(_id);
  if (!r || r->Complete) return false;
  if (r->Nested) return r->Parent != NO_CHILD && IsTweenPlaying(IdOf(r->Parent));
  return r->Playing;
}

void KillTween(TweenId _id, bool _complete) {
  if (auto index = IndexOf(_id)) KillIndex(*index, _complete);
}

void CompleteTween(TweenId _id) {
  if (auto index = IndexOf(_id)) CompleteRecord(*index);
}

bool AddToSequence(TweenId _sequence, TweenId _child, int _where, double _time) {
  TweenRecord* s = BuildableSequence(_sequence);
  auto childIndex = IndexOf(_child);
  if (!s || !childIndex) return false;
  TweenRecord& c = W().Rec(*childIndex);
  if (c.Nested || c.Started || c.DelayElapsed > 0 || _child == _sequence) {
    Log::Error("A tween can join one sequence only, before it has started");
    return false;
  }
  if (c.Loops < 0) {
    Log::Error("A tween with endless loops cannot join a sequence; it plays once there");
    c.Loops = 1;
  }
  c.Nested = true;
  c.Parent = _sequence.Index;
  W().ActiveDirty = true;
  double start = _where == 0 ? s->Duration : _where == 1 ? s->LastAppendStart : std::max(0.0, _time);
  double span = c.DelaySeconds + LoopsFull(c);
  if (_where == 0) s->LastAppendStart = start;
  s->Steps.push_back({start, span, *childIndex, nullptr});
  s->Duration = float(std::max<double>(s->Duration, start + span));
  if (W().BusyDepth == 0) Flush();
  return true;
}

bool AddSequenceCallback(TweenId _sequence, std::function<void()> _callback, int _where, double _time) {
  TweenRecord* s = BuildableSequence(_sequence);
  if (!s) return false;
  double at = _where == 0 ? s->Duration : std::max(0.0, _time);
  s->Steps.push_back({at, 0, NO_CHILD, std::move(_callback)});
  s->Duration = float(std::max<double>(s->Duration, at));
  return true;
}

bool AddSequenceInterval(TweenId _sequence, double _seconds, bool _prepend) {
  TweenRecord* s = BuildableSequence(_sequence);
  if (!s || _seconds <= 0) return false;
  if (_prepend) {
    for (SequenceStep& step : s->Steps) step.Start += _seconds;
    s->LastAppendStart += _seconds;
  }
  s->Duration = float(s->Duration + _seconds);
  return true;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------------
// Public API

Tween TweenManager::MakeTween(TweenAccess _access, TweenValue _end, float _duration) {
  uint32_t index = Allocate(false);
  TweenRecord& r = W().Rec(index);
  r.Access = std::move(_access);
  r.End = _end;
  r.Duration = _duration > 0 ? _duration : 0;
  return Tween(IdOf(index));
}

Tween TweenManager::DelayedCall(float _seconds, std::function<void()> _callback, bool _unscaled) {
  uint32_t index = Allocate(false);
  TweenRecord& r = W().Rec(index);
  r.Duration = _seconds > 0 ? _seconds : 0;
  r.Unscaled = _unscaled;
  r.EaseType = Ease::Linear;
  r.OnCompleteCallback = std::move(_callback);
  return Tween(IdOf(index));
}

Sequence TweenManager::CreateSequence() { return Sequence(IdOf(Allocate(true))); }

int TweenManager::KillTweensOf(TweenTarget _target, bool _complete) { return KillWhere(_target, _complete); }

int TweenManager::CompleteTweensOf(TweenTarget _target) { return KillWhere(_target, true); }

void TweenManager::OnTargetDestroyed(TweenTarget _target) { KillWhere(_target, false); }

bool TweenManager::IsTweening(TweenTarget _target) {
  if (_target == 0) return false;
  World& w = W();
  for (uint32_t i = 0; i < w.SlotCount; ++i) {
    if (w.Targets[i] != _target) continue;
    TweenRecord& r = w.Rec(i);
    if (r.State == RecordState::Alive && r.Target == _target && !r.Complete) return true;
  }
  return false;
}

void TweenManager::Update() { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::Update(float _scaledDelta, float _unscaledDelta) {
  World& w = W();
  Busy busy;
  const int64_t frame = Time::FrameCount();
  // A tween that moved has changed what its setter writes; whether that shows is the setter's business,
  // but a setter that forgot to say so must not leave the screen stale, so a frame of moving tweens draws.
  bool moved = false;
  // Tweens made during the walk are appended behind this mark and wait for the next frame.
  const size_t count = w.Active.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = w.Active[i];
    TweenRecord& r = w.Rec(index);
    if (r.State != RecordState::Alive || r.Nested || !r.Playing || r.CreatedFrame >= frame) continue;
    double dt = r.Unscaled ? _unscaledDelta : _scaledDelta;
    if (!r.DelayDone) {
      r.DelayElapsed += dt;
      if (r.DelayElapsed < r.DelaySeconds - Tolerance(r.DelaySeconds)) continue;
      dt = std::max(0.0, r.DelayElapsed - r.DelaySeconds);
      r.DelayDone = true;
    }
    // Most frames of a running tween stay inside its current loop: step on from where it is.
    if (!r.IsSequence && r.Started && !r.Complete && !r.Moving && r.Duration > 0) {
      const double position = r.LoopPosition + dt;
      if (position >= 0 && position < r.Duration - Tolerance(r.Duration)) {
        r.Elapsed += dt;
        moved = moved || !Quiet(r);
        ApplyAt(r, r.CurrentLoop, position);
        Fire(r.OnUpdateCallback, index, r.Generation);
        continue;
      }
    }
    moved = true;
    GoTo(index, r.Elapsed + dt);
  }
  if (moved) Activity::MarkChanged();
}

double TweenManager::NextFrameIn() {
  World& w = W();
  const double scale = Time::TimeScale();
  double in = Activity::NEVER;
  for (uint32_t index : w.Active) {
    const TweenRecord& r = w.Rec(index);
    if (r.State != RecordState::Alive || r.Nested || !r.Playing) continue;
    const double rate = r.Unscaled ? 1.0 : scale;
    if (rate <= 0) continue;  // paused game time: it waits for the time scale, which is a change
    double left = r.DelayDone ? 0.0 : std::max(0.0, double(r.DelaySeconds) - r.DelayElapsed);
    // A delayed call does nothing until its end; anything else moves every frame once its delay is over.
    if (Quiet(r)) left += std::max(0.0, LoopsFull(r) - r.Elapsed);
    if (left <= Tolerance(left)) return 0;
    in = std::min(in, left / rate);
  }
  return in;
}

void TweenManager::SetCapacity(int _tweens, int _sequences) {
  World& w = W();
  w.CapacityTweens = std::max(0, _tweens);
  w.CapacitySequences = std::max(0, _sequences);
  w.GrowthLogged = false;
  w.Reserve(size_t(w.CapacityTweens) + size_t(w.CapacitySequences));
}

int TweenManager::ActiveTweenCount() {
  World& w = W();
  int alive = 0;
  for (uint32_t i = 0; i < w.SlotCount; ++i) {
    TweenRecord& r = w.Rec(i);
    alive += r.State == RecordState::Alive && !r.IsSequence;
  }
  return alive;
}

int TweenManager::ActiveSequenceCount() {
  World& w = W();
  int alive = 0;
  for (uint32_t i = 0; i < w.SlotCount; ++i) {
    TweenRecord& r = w.Rec(i);
    alive += r.State == RecordState::Alive && r.IsSequence;
  }
  return alive;
}

void TweenManager::Reset() {
  World& w = W();
  w.Active.clear();
  w.PendingRelease.clear();
  w.FreeSlots.clear();
  w.ActiveDirty = false;
  w.BusyDepth = 0;
  // Generations survive, so handles from before the reset stay dead.
  for (uint32_t i = w.SlotCount; i-- > 0;) {
    TweenRecord& r = w.Rec(i);
    uint32_t generation = r.Generation + (r.State == RecordState::Alive ? 1 : 0);
    r = TweenRecord{};
    r.Generation = generation;
    w.Targets[i] = 0;
    w.FreeSlots.push_back(i);
  }
  w.AliveTweens = w.AliveSequences = 0;
  w.GrowthLogged = false;
}

}  // namespace engine
