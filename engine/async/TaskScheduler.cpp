#include "engine/async/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/async/TaskPromiseBase.h"
#include "engine/core/Activity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Room for the usual number of waiting tasks before any list has to grow.
constexpr size_t INITIAL_CAPACITY = 256;

// Float frame deltas summed over many frames drift by a few ulps; a delay within this much of its
// length counts as done so that 60 steps of 1/60 s make exactly one second.
bool Reached(double _elapsed, double _duration) { return _elapsed >= _duration - (1e-6 + _duration * 1e-6); }

}  // namespace

TaskScheduler& TaskScheduler::Get() {
  static TaskScheduler scheduler;
  return scheduler;
}

TaskScheduler::TaskScheduler() {
  for (auto* list : {&nextFrame, &nextFrameWalk, &endOfFrame, &endOfFrameWalk}) list->reserve(INITIAL_CAPACITY);
  delays.reserve(INITIAL_CAPACITY);
  delaysWalk.reserve(INITIAL_CAPACITY);
  conditions.reserve(INITIAL_CAPACITY);
  conditionsWalk.reserve(INITIAL_CAPACITY);
  posted.reserve(64);
  postedWalk.reserve(64);
  Activity::AddSource(&TaskScheduler::NextFrameIn);
}

// A task waiting for a frame, the end of one or a condition (checked every frame) needs the next frame;
// otherwise the nearest delay says when, in real seconds (scaled delays stand still while time is
// paused). Work posted from a worker is run by the next frame; posting wakes a resting loop.
double TaskScheduler::NextFrameIn() {
  TaskScheduler& s = Get();
  if (!s.nextFrame.empty() || !s.endOfFrame.empty() || !s.conditions.empty()) return 0;
  {
    std::lock_guard lock(s.postedMutex);
    if (!s.posted.empty()) return 0;
  }
  double in = Activity::NEVER;
  const double scale = Time::TimeScale();
  for (const DelayWaiter& w : s.delays) {
    double left = w.Duration - w.Elapsed;
    if (Reached(w.Elapsed, w.Duration)) return 0;
    if (w.Unscaled) in = std::min(in, left);
    else if (scale > 0) in = std::min(in, left / scale);
  }
  return in;
}

void TaskScheduler::RunUpdatePhase() {
  TaskScheduler& s = Get();
  const int64_t frame = Time::FrameCount();
  s.RunPosted();
  s.RunNextFrame(frame);
  s.RunDelays(frame);
  s.RunConditions();
}

void TaskScheduler::RunEndOfFrame() {
  TaskScheduler& s = Get();
  s.endOfFrameWalk.swap(s.endOfFrame);
  // What runs after drawing (a capture read into a texture on show, a look put back after it) is drawn
  // by the next frame.
  if (!s.endOfFrameWalk.empty()) Activity::MarkRedrawAll();
  for (const FrameWaiter& w : s.endOfFrameWalk) w.Handle.resume();
  s.endOfFrameWalk.clear();
}

void TaskScheduler::RunPosted() {
  {
    std::lock_guard lock(postedMutex);
    postedWalk.swap(posted);
  }
  // A worker's result may change anything the next draw shows (pixels of a texture already on screen).
  if (!postedWalk.empty()) Activity::MarkRedrawAll();
  for (auto& work : postedWalk) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("Posted work failed: ") + e.what());
    } catch (...) {
      Log::Error("Posted work failed");
    }
  }
  postedWalk.clear();
}

void TaskScheduler::RunNextFrame(int64_t _frame) {
  nextFrameWalk.swap(nextFrame);
  for (const FrameWaiter& w : nextFrameWalk) {
    // Begun earlier in this same frame (in a component's Update): its next frame has not come yet.
    if (w.Frame >= _frame) nextFrame.push_back(w);
    else w.Handle.resume();
  }
  nextFrameWalk.clear();
}

void TaskScheduler::RunDelays(int64_t _frame) {
  delaysWalk.swap(delays);
  const double scaled = Time::DeltaTime();
  const double unscaled = Time::UnscaledDeltaTime();
  for (DelayWaiter& w : delaysWalk) {
    // The frame a delay begins in does not count: its time passed before the delay was asked for.
    if (w.Frame < _frame) w.Elapsed += w.Unscaled ? unscaled : scaled;
    if (w.Frame < _frame && Reached(w.Elapsed, w.Duration)) w.Handle.resume();
    else delays.push_back(w);
  }
  delaysWalk.clear();
}

void TaskScheduler::RunConditions() {
  conditionsWalk.swap(conditions);
  for (const ConditionWaiter& w : conditionsWalk) {
    if (w.Check(w.State)) w.Handle.resume();
    else conditions.push_back(w);
  }
  conditionsWalk.clear();
}

void TaskScheduler::Post(std::function<void()> _work) {
  TaskScheduler& s = Get();
  {
    std::lock_guard lock(s.postedMutex);
    s.posted.push_back(std::move(_work));
  }
  Activity::Wake();
}

void TaskScheduler::Reset() {
  TaskScheduler& s = Get();
  s.nextFrame.clear();
  s.endOfFrame.clear();
  s.delays.clear();
  s.conditions.clear();
  {
    std::lock_guard lock(s.postedMutex);
    s.posted.clear();
  }
  detail::TaskPromiseBase::DestroyForgotten();
}

int TaskScheduler::WaitingCount() {
  TaskScheduler& s = Get();
  return int(s.nextFrame.size() + s.endOfFrame.size() + s.delays.size() + s.conditions.size());
}

void TaskScheduler::AddNextFrame(std::coroutine_handle<> _handle) {
  Get().nextFrame.push_back({_handle, Time::FrameCount()});
}

void TaskScheduler::AddEndOfFrame(std::coroutine_handle<> _handle) {
  Get().endOfFrame.push_back({_handle, Time::FrameCount()});
}

void TaskScheduler::AddDelay(std::coroutine_handle<> _handle, double _seconds, bool _unscaled) {
  Get().delays.push_back({_handle, Time::FrameCount(), 0.0, _seconds, _unscaled});
}

void TaskScheduler::AddCondition(std::coroutine_handle<> _handle, void* _state, bool (*_check)(void*)) {
  Get().conditions.push_back({_handle, _state, _check});
}

}  // namespace engine
