#pragma once
// Where waiting tasks park until the frame loop reaches their point.
//
// The frame loop calls RunUpdatePhase() after the components' Update (posted work, next-frame waits,
// due delays, true conditions, in that order) and RunEndOfFrame() after drawing. Time::Advance must
// have started the frame: waits are stamped with Time::FrameCount(), so a next-frame wait or a delay
// begun in frame N is first served in frame N + 1, wherever in frame N it was begun.
//
// Each list is swapped out before it is walked, so a task resumed in a phase that waits again for the
// same kind of point waits for the next frame, never loops inside one phase. The lists keep their
// capacity, so a steady state of waiting tasks allocates nothing.
//
// Main thread only, except Post, which worker threads use to hand results back (it wakes a resting
// loop: Activity::Wake).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class TaskScheduler {
 public:
  // Frame loop hooks.
  static void RunUpdatePhase();
  static void RunEndOfFrame();

  // Thread-safe: _work runs on the main thread in the next update phase. A failure is logged.
  static void Post(std::function<void()> _work);

  // Drops every waiter and destroys the forgotten tasks that were waiting (tests).
  static void Reset();

  // Number of tasks parked on each kind of point (tests, diagnostics).
  static int WaitingCount();
  // Seconds of real time until a waiting task next needs a frame: 0 for the next frame (a frame, end of
  // frame or condition wait, posted work), the nearest delay otherwise, Activity::NEVER with none.
  static double NextFrameIn();

  // Used by the awaiters in Waits.h.
  static void AddNextFrame(std::coroutine_handle<> _handle);
  static void AddEndOfFrame(std::coroutine_handle<> _handle);
  static void AddDelay(std::coroutine_handle<> _handle, double _seconds, bool _unscaled);
  // _check is called with _state each update phase; true resumes _handle.
  static void AddCondition(std::coroutine_handle<> _handle, void* _state, bool (*_check)(void*));

 private:
  struct FrameWaiter {
    std::coroutine_handle<> Handle;
    int64_t Frame;
  };
  struct DelayWaiter {
    std::coroutine_handle<> Handle;
    int64_t Frame;
    double Elapsed;
    double Duration;
    bool Unscaled;
  };
  struct ConditionWaiter {
    std::coroutine_handle<> Handle;
    void* State;
    bool (*Check)(void*);
  };

  static TaskScheduler& Get();
  TaskScheduler();
  void RunPosted();
  void RunNextFrame(int64_t _frame);
  void RunDelays(int64_t _frame);
  void RunConditions();

  std::vector<FrameWaiter> nextFrame, nextFrameWalk;
  std::vector<FrameWaiter> endOfFrame, endOfFrameWalk;
  std::vector<DelayWaiter> delays, delaysWalk;
  std::vector<ConditionWaiter> conditions, conditionsWalk;
  std::mutex postedMutex;
  std::vector<std::function<void()>> posted, postedWalk;
};

}  // namespace engine
