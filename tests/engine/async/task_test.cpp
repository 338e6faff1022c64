/*
 * Drives coroutine tasks by hand, one frame at a time, and checks when they run and where their
 * failures end up. Each test starts a coroutine, which runs at once up to its first unfinished
 * wait, then steps the loop with Frame() or Frames(n) and reads a trace, a flag or the task
 * itself. Tests that care about the position inside a frame call Time::Advance, RunUpdatePhase and
 * RunEndOfFrame in that order instead. The scheduler and the clock are shared static state, so
 * cases run in a loop reset both first.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include "AsyncFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class TaskTest : public AsyncFixture {};

// Each letter marks a stretch between two waits that was reached. The trace is held by reference
// across the waits, so the string must outlive the coroutine.
Task<> RecordSteps(std::string& _trace) {
  _trace += "a";
  co_await NextFrame();
  _trace += "b";
  co_await NextFrame();
  _trace += "c";
}

TEST_F(TaskTest, StartsSynchronouslyAndResumesOncePerFrame) {
  std::string trace;
  Task<> task = RecordSteps(trace);
  EXPECT_EQ(trace, "a") << "a task runs until its first wait, like a call";
  EXPECT_FALSE(task.IsDone());
  Frame();
  EXPECT_EQ(trace, "ab") << "one wait per frame, never two in one update phase";
  Frame();
  EXPECT_EQ(trace, "abc");
  EXPECT_TRUE(task.IsDone());
  EXPECT_FALSE(task.IsFailed());
}

Task<int> Immediate(int _v) { co_return _v * 2; }

TEST_F(TaskTest, TaskWithoutWaitsIsDoneAtOnce) {
  Task<int> t = Immediate(21);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), 42);
  EXPECT_EQ(Task<int>::FromResult(7).Result(), 7);
  EXPECT_TRUE(Task<>::Completed().IsDone());
  Task<int> failed = Task<int>::FromException(std::runtime_error("nope"));
  EXPECT_TRUE(failed.IsFailed());
  EXPECT_THROW(failed.Result(), std::runtime_error);
}

// The task still waits for its first frame, so Result() throws logic_error at once instead of
// blocking; a task that failed rethrows its own exception.
TEST_F(TaskTest, ReadingARunningTaskIsAnError) {
  std::string trace;
  Task<> t = RecordSteps(trace);
  EXPECT_THROW(t.Result(), std::logic_error);
}

// A wait begun in a component's Update (before the update phase of the same frame) still waits a frame.
TEST_F(TaskTest, NextFrameBegunBeforeTheUpdatePhaseWaitsForTheNextFrame) {
  Time::Advance(STEP);  // frame 1 has begun; we are "in Update"
  std::string trace;
  Task<> t = RecordSteps(trace);
  TaskScheduler::RunUpdatePhase();
  // The wait began after the clock had moved to this frame, so this update phase must pass it
  // over. Resuming here would give "ab" with no whole frame in between.
  EXPECT_EQ(trace, "a");
  TaskScheduler::RunEndOfFrame();
  Frame();
  EXPECT_EQ(trace, "ab");
}

Task<int> CountFramesOfDelay(double _seconds, bool _unscaled, int& _frames, bool& _done) {
  co_await Delay(_seconds, _unscaled);
  _done = true;
  co_return 0;
}

TEST_F(TaskTest, DelaysCountScaledOrUnscaledTimeInTheUpdatePhase) {
  struct Case {
    const char* Name;
    float TimeScale;
    double Seconds;
    bool Unscaled;
    int Frames;  // update phases until the delay ends
  } cases[] = {
      {"one second at half speed", 0.5f, 1.0, false, 120},
      {"one second at full speed", 1.f, 1.0, false, 60},
      {"unscaled ignores the time scale", 0.5f, 1.0, true, 60},
      {"unscaled runs while the game is paused", 0.f, 0.25, true, 15},
      {"zero delay ends in the next update phase", 1.f, 0.0, false, 1},
  };
  // At 60 frames a second and half speed, a frame adds 1/120 s of scaled time, so a scaled second
  // takes 120 update phases; an unscaled one takes 60 whatever the scale.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TaskScheduler::Reset();
    Time::Reset();
    Time::SetTimeScale(c.TimeScale);
    int frames = 0;
    bool done = false;
    Task<int> t = CountFramesOfDelay(c.Seconds, c.Unscaled, frames, done);
    // The cap turns a delay that does not end into a wrong count instead of a test that hangs.
    while (!done && frames < 1000) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.Frames);
  }
}

TEST_F(TaskTest, ScaledDelayWaitsWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  int frames = 0;
  bool done = false;
  Task<int> t = CountFramesOfDelay(0.1, false, frames, done);
  Frames(100);
  EXPECT_FALSE(done);
  Time::SetTimeScale(1);
  // 0.1 s is six frames at full speed. The delay ends in exactly these six only if the 100 paused
  // frames neither counted nor were lost from it.
  Frames(6);
  EXPECT_TRUE(done);
}

Task<> MarkAtEndOfFrame(std::string& _trace) {
  co_await EndOfFrame();
  _trace += "end";
  co_await EndOfFrame();
  _trace += "|end2";
}

TEST_F(TaskTest, EndOfFrameResumesAfterTheUpdatePhaseOfTheSameFrame) {
  std::string trace;
  Time::Advance(STEP);
  Task<> t = MarkAtEndOfFrame(trace);
  TaskScheduler::RunUpdatePhase();
  EXPECT_EQ(trace, "");
  TaskScheduler::RunEndOfFrame();
  EXPECT_EQ(trace, "end") << "a second end-of-frame wait goes to the next frame";
  Frame();
  EXPECT_EQ(trace, "end|end2");
}

// The count goes from 1 at the co_await to 4 after three frames and 5 in the frame where the
// condition holds; the frame after that must not add a sixth.
TEST_F(TaskTest, WaitUntilIsCheckedAtOnceAndThenEachUpdatePhase) {
  int checks = 0;
  bool open = false;
  bool passed = false;
  // The captures live in the closure object and not in the coroutine's frame, so the lambda needs
  // a name that lasts as long as the task; a temporary closure would leave the resumed body with
  // dangling captures.
  auto waiter = [&]() -> Task<> {
    co_await WaitUntil([&] {
      ++checks;
      return open;
    });
    passed = true;
  };
  Task<> t = waiter();
  EXPECT_EQ(checks, 1);
  Frames(3);
  EXPECT_EQ(checks, 4);
  EXPECT_FALSE(passed);
  open = true;
  Frame();
  EXPECT_TRUE(passed);
  Frame();
  EXPECT_EQ(checks, 5) << "a condition is dropped once it held";

  bool already = false;
  auto instant = [&]() -> Task<> {
    co_await WaitUntil([] { return true; });
    already = true;
  };
  Task<> t2 = instant();
  EXPECT_TRUE(already);
}

// The first check, made at the co_await, returns false so that the task really suspends. The
// second runs inside Frame(), and its exception must land in the waiting task instead of escaping
// from the loop.
TEST_F(TaskTest, PredicateThatThrowsFailsTheWaitingTask) {
  int calls = 0;
  auto waiter = [&]() -> Task<> {
    co_await WaitUntil([&]() -> bool {
      if (++calls > 1) throw std::runtime_error("predicate broke");
      return false;
    });
  };
  Task<> t = waiter();
  Frame();
  ASSERT_TRUE(t.IsFailed());
  EXPECT_THROW(t.Result(), std::runtime_error);
}

// Only the pointer is kept across the wait, so callers pass string literals.
Task<int> FailAfterAFrame(const char* _why) {
  co_await NextFrame();
  throw std::runtime_error(_why);
}

Task<std::string> AwaitAndCatch() {
  try {
    co_await FailAfterAFrame("inner failed");
  } catch (const std::exception& e) {
    co_return std::string("caught: ") + e.what();
  }
  co_return "not caught";
}

TEST_F(TaskTest, FailurePropagatesToTheAwaiter) {
  Task<std::string> t = AwaitAndCatch();
  Frame();
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), "caught: inner failed");
}

Task<int> Chain(int _depth) {
  if (_depth == 0) {
    co_await NextFrame();
    co_return 1;
  }
  // The inner call runs at once, so the whole chain is built down to depth 0 before anything
  // suspends. Only the deepest task waits for a frame; the others wait for the task below them.
  co_return 1 + co_await Chain(_depth - 1);
}

TEST_F(TaskTest, FinishedTaskHandsControlStraightToItsAwaiter) {
  // Symmetric transfer: a long chain of awaiters unwinds without growing the stack, in the same phase.
  Task<int> t = Chain(10000);
  Frame();
  ASSERT_TRUE(t.IsDone());
  // The deepest task returns 1 and each of the 10000 above it adds 1.
  EXPECT_EQ(t.Result(), 10001);
}

TEST_F(TaskTest, ForgottenTaskLogsItsFailure) {
  LogCapture log;
  FailAfterAFrame("forgotten failure").Forget();
  EXPECT_EQ(log.Count("forgotten failure"), 0);
  Frame();
  EXPECT_EQ(log.Count("forgotten failure"), 1);
  EXPECT_EQ(log.Lines().back().Level, LogLevel::Error);
}

TEST_F(TaskTest, DroppedTaskIsNotCancelledAndStillLogsItsFailure) {
  LogCapture log;
  { Task<int> dropped = FailAfterAFrame("dropped failure"); }
  Frame();
  EXPECT_EQ(log.Count("dropped failure"), 1);

  // A failure that nobody read is reported even when the task failed before it was dropped.
  log.Clear();
  { Task<int> failedAtOnce = Task<int>::FromException(std::runtime_error("never read")); }
  // The failure is logged when the last handle goes, with no frame needed, because the task was
  // already finished.
  EXPECT_EQ(log.Count("never read"), 1);
  // ...and not when it was read.
  log.Clear();
  {
    Task<int> read = Task<int>::FromException(std::runtime_error("was read"));
    // Reading the result counts as handling the failure, even though the read itself throws.
    EXPECT_THROW(read.Result(), std::runtime_error);
  }
  EXPECT_EQ(log.Count("was read"), 0);
}

// The dialog pattern: the object that starts the work is gone before the work ends.
struct Starter {
  std::shared_ptr<int> Counter;
  // The counter is a by-value parameter and so is kept in the coroutine's frame. The body uses no
  // member after a wait, which is what lets it go on once the Starter is deleted.
  Task<> CloseThenCallBack(std::shared_ptr<int> _counter) {
    co_await NextFrame();
    co_await Delay(0.1);
    ++*_counter;
  }
};

TEST_F(TaskTest, TaskOutlivesTheObjectThatStartedIt) {
  auto counter = std::make_shared<int>(0);
  {
    auto starter = std::make_unique<Starter>();
    starter->CloseThenCallBack(counter).Forget();
  }
  int live = detail::TaskPromiseBase::LiveCount();
  EXPECT_EQ(live, 1);
  // One frame for NextFrame and about six for the 0.1 s delay, with a few to spare.
  Frames(10);
  EXPECT_EQ(*counter, 1);
  EXPECT_EQ(detail::TaskPromiseBase::LiveCount(), 0) << "a forgotten task frees itself when done";
}

TEST_F(TaskTest, ResetDestroysForgottenWaitingTasks) {
  auto counter = std::make_shared<int>(0);
  auto waitForever = [](std::shared_ptr<int> _c) -> Task<> {
    co_await WaitUntil([] { return false; });
    ++*_c;
  };
  for (int i = 0; i < 3; ++i) waitForever(counter).Forget();
  // The test's own pointer plus one copy in each of the three suspended frames.
  EXPECT_EQ(counter.use_count(), 4);
  TaskScheduler::Reset();
  EXPECT_EQ(counter.use_count(), 1) << "their frames, and what they hold, are gone";
  EXPECT_EQ(detail::TaskPromiseBase::LiveCount(), 0);
  EXPECT_EQ(TaskScheduler::WaitingCount(), 0);
}

// The first awaiter has already claimed the task when the second one starts, so the second
// co_await throws logic_error at once. The first must be unaffected and finish with the shared
// task two frames later.
TEST_F(TaskTest, ASecondAwaiterOfTheSameTaskFailsInsteadOfHanging) {
  std::string trace;
  Task<> shared = RecordSteps(trace);
  auto awaiter = [&]() -> Task<> { co_await shared; };
  Task<> first = awaiter();
  Task<> second = awaiter();
  ASSERT_TRUE(second.IsFailed());
  EXPECT_THROW(second.Result(), std::logic_error);
  Frames(2);
  EXPECT_TRUE(first.IsDone());
  EXPECT_FALSE(first.IsFailed());
}

TEST_F(TaskTest, TaskHeldAcrossAResetIsFreedWhenDropped) {
  std::string trace;
  {
    Task<> held = RecordSteps(trace);
    TaskScheduler::Reset();  // its wake-up is gone; dropping it must not leave the frame behind
  }
  EXPECT_EQ(detail::TaskPromiseBase::LiveCount(), 0);
  // Tasks begun after the reset are detached as usual when dropped.
  { Task<> later = RecordSteps(trace); }
  // Dropped while waiting, the task stays alive without a handle until its two frames have passed.
  EXPECT_EQ(detail::TaskPromiseBase::LiveCount(), 1);
  Frames(2);
  EXPECT_EQ(detail::TaskPromiseBase::LiveCount(), 0);
  // The held task got only as far as its first "a" before the reset; the later one added "abc".
  EXPECT_EQ(trace, "aabc");
}

TEST_F(TaskTest, PostedWorkRunsOnTheMainThreadInTheNextUpdatePhase) {
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) TaskScheduler::Post([&order, i] { order.push_back(i); });
  });
  // Joining first guarantees that all three posts are queued, so an empty vector shows that Post
  // only queues the work and does not run it on the worker.
  worker.join();
  EXPECT_TRUE(order.empty());
  LogCapture log;
  // An exception from posted work has no task to land in, so it is logged and must not escape from
  // Frame().
  TaskScheduler::Post([] { throw std::runtime_error("posted broke"); });
  Frame();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.Count("posted broke"), 1);
}

}  // namespace
