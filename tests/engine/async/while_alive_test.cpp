/*
 * Checks coroutines that belong to an object which may be destroyed while they wait. Each wait is
 * wrapped in WhileAlive with the object; when the wait ends and the object is gone, the coroutine
 * stops there, its locals are destroyed and its awaiter gets a default value. The tests delete the
 * object at chosen frames and tell from the trace how far the body got. A failure of the awaited
 * work is still passed on.
 */
#include "engine/async/WhileAlive.h"

#include <gtest/gtest.h>

#include "AsyncFixture.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/Waits.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class WhileAliveTest : public AsyncFixture {};

// A stand-in for a component: an object with a member coroutine and a trace of what it reached.
struct Thing : Object {
  std::string& trace;
  explicit Thing(std::string& _trace) : trace(_trace) {}

  struct Guard {  // a scoped guard, like an input block, that must be released on every way out
    std::string& trace;
    ~Guard() { trace += "[released]"; }
  };

  Task<> Steps() {
    // The guard binds to the test's string itself and not to the Thing, so its destructor can
    // still write after the Thing is deleted.
    Guard guard{trace};
    trace += "a";
    co_await WhileAlive(this, NextFrame());
    trace += "b";
    co_await WhileAlive(this, Delay(0.1f));
    trace += "c";
  }
  Task<Thing*> Found() {
    co_await WhileAlive(this, NextFrame());
    co_return this;
  }
  Task<int> Doubled(Task<int> _input) {
    int v = co_await WhileAlive(this, std::move(_input));
    co_return v * 2;
  }
  // The task stays with the caller, so the awaited value comes back as a reference into it; the
  // caller must keep the task until this one is done.
  Task<int> DoubledLvalue(Task<int>& _input) {
    int& v = co_await WhileAlive(this, _input);
    co_return v * 2;
  }
};

Task<int> AfterFrames(int _frames, int _value) {
  for (int i = 0; i < _frames; ++i) co_await NextFrame();
  co_return _value;
}

Task<int> FailsAfterAFrame() {
  co_await NextFrame();
  throw std::runtime_error("the load failed");
}

TEST_F(WhileAliveTest, StopsQuietlyAtTheFirstWaitThatEndsAfterTheObjectDied) {
  struct Case {
    const char* name;
    int framesBeforeDeath;
    const char* trace;
  };
  // Steps needs one frame and then about six for the delay, so 20 frames are enough. Death at 100
  // is never reached; at 0 it comes before the first wait ends; at 2 "b" is written and the delay
  // is still running.
  for (Case c : {Case{"alive throughout", 100, "abc[released]"}, Case{"dies during the first wait", 0, "a[released]"},
                 Case{"dies during the delay", 2, "ab[released]"}}) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    std::string trace;
    auto thing = std::make_unique<Thing>(trace);
    Task<> task = thing->Steps();
    for (int i = 0; i < 20; ++i) {
      if (i == c.framesBeforeDeath) thing.reset();
      Frame();
    }
    EXPECT_EQ(trace, c.trace);
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsFailed()) << "an object that died is a normal end, not a failure";
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(WhileAliveTest, AStoppedTaskGivesItsAwaiterTheDefaultValue) {
  std::string trace;
  auto thing = std::make_unique<Thing>(trace);
  // A non-null marker that is never dereferenced: only a real assignment from the stopped task can
  // turn it into nullptr.
  Thing* seen = reinterpret_cast<Thing*>(1);
  bool awaiterWentOn = false;
  auto awaiter = [&]() -> Task<> {
    seen = co_await thing->Found();
    awaiterWentOn = true;
  };
  Task<> outer = awaiter();
  // Found() has already been called and is suspended, so the awaiter does not touch the pointer
  // again.
  thing.reset();
  Frame();
  EXPECT_TRUE(awaiterWentOn);
  EXPECT_EQ(seen, nullptr);
  EXPECT_FALSE(outer.IsFailed());
}

TEST_F(WhileAliveTest, PassesTheResultOfATaskHeldByValueOrByReference) {
  std::string trace;
  Thing thing(trace);
  Task<int> byValue = thing.Doubled(AfterFrames(2, 21));
  Task<int> input = AfterFrames(1, 5);
  Task<int> byRef = thing.DoubledLvalue(input);
  Frames(3);
  ASSERT_TRUE(byValue.IsDone());
  ASSERT_TRUE(byRef.IsDone());
  EXPECT_EQ(byValue.Result(), 42);
  EXPECT_EQ(byRef.Result(), 10);
}

// The object is gone when the load fails, but the exception takes precedence over the quiet stop;
// otherwise the error would be lost.
TEST_F(WhileAliveTest, AFailureOfTheAwaitedWorkStillPropagatesWhenTheObjectDied) {
  std::string trace;
  auto thing = std::make_unique<Thing>(trace);
  Task<int> task = thing->Doubled(FailsAfterAFrame());
  thing.reset();
  Frame();
  ASSERT_TRUE(task.IsFailed());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(WhileAliveTest, ConditionWaitsWorkThroughIt) {
  std::string trace;
  Thing thing(trace);
  bool ready = false;
  auto wait = [&]() -> Task<> {
    co_await WhileAlive(&thing, WaitUntil([&] { return ready; }));
    trace += "ready";
  };
  Task<> task = wait();
  Frames(3);
  EXPECT_TRUE(trace.empty());
  ready = true;
  Frame();
  EXPECT_EQ(trace, "ready");
}

}  // namespace
