// What waiting tasks ask of a resting loop (TaskScheduler::NextFrameIn): the next frame while one waits
// for a frame, the end of one or a condition, or while a worker's result waits to be run; otherwise the
// nearest delay in real seconds, with scaled delays standing still while the game is paused.
#include "engine/async/TaskScheduler.h"

#include <gtest/gtest.h>

#include <functional>

#include "AsyncFixture.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Activity.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class TaskSchedulerTest : public AsyncFixture {};

Task<> Await(std::function<NextFrameAwaiter()> _frame) { co_await _frame(); }
Task<> AwaitEnd() { co_await EndOfFrame(); }
Task<> AwaitDelay(double _seconds, bool _unscaled) { co_await Delay(_seconds, _unscaled); }
Task<> AwaitCondition(const bool& _flag) {
  co_await WaitUntil([&_flag] { return _flag; });
}

}  // namespace

TEST_F(TaskSchedulerTest, WaitsThatNeedTheNextFrameAndDelaysThatSayWhen) {
  EXPECT_EQ(TaskScheduler::NextFrameIn(), Activity::NEVER) << "nothing waits";
  struct Case {
    const char* What;
    std::function<Task<>()> Start;
    float TimeScale;
    double Want;
  };
  static bool never = false;
  const Case cases[] = {
      {"a frame", [] { return Await([] { return NextFrame(); }); }, 1, 0},
      {"the end of a frame", [] { return AwaitEnd(); }, 1, 0},
      {"a condition, checked every frame", [] { return AwaitCondition(never); }, 1, 0},
      {"a delay", [] { return AwaitDelay(2, false); }, 1, 2},
      {"a delay in unscaled time", [] { return AwaitDelay(3, true); }, 0.5f, 3},
      {"a scaled delay at half speed", [] { return AwaitDelay(2, false); }, 0.5f, 4},
      {"a scaled delay while paused", [] { return AwaitDelay(2, false); }, 0, Activity::NEVER},
      {"a delay of nothing", [] { return AwaitDelay(0, false); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TaskScheduler::Reset();
    Time::SetTimeScale(c.TimeScale);
    c.Start().Forget();
    EXPECT_DOUBLE_EQ(TaskScheduler::NextFrameIn(), c.Want);
    Time::SetTimeScale(1);
  }
}

TEST_F(TaskSchedulerTest, TheNearestDelayCountsWhatHasPassedAndPostedWorkNeedsTheNextFrame) {
  AwaitDelay(5, false).Forget();
  AwaitDelay(2, true).Forget();
  Frames(30);  // half a second
  EXPECT_NEAR(TaskScheduler::NextFrameIn(), 1.5, 1e-4);
  Frames(90);
  EXPECT_NEAR(TaskScheduler::NextFrameIn(), 3, 1e-4) << "the short one is over; the long one has 3 s to go";
  TaskScheduler::Post([] {});
  EXPECT_EQ(TaskScheduler::NextFrameIn(), 0);
  Frame();
  EXPECT_GT(TaskScheduler::NextFrameIn(), 0);
}
