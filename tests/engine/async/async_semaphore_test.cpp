/*
 * Runs coroutines that share a semaphore on the fixture's fake clock and reads from a trace who
 * held a permit in which frame. A task runs as soon as it is called, up to its first unmet wait,
 * so the order of the calls is the order of the queue. A release lets the oldest waiter in during
 * the same frame. The later tests end a holder by an exception and by a scheduler reset instead of
 * a plain release.
 */
#include "engine/async/AsyncSemaphore.h"

#include <gtest/gtest.h>

#include "AsyncFixture.h"

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class AsyncSemaphoreTest : public AsyncFixture {};

// A sheet load: holds the permit across two frames of work.
Task<> Load(AsyncSemaphore& _mutex, std::string _name, std::vector<std::string>& _trace) {
  // Goes straight on while a permit is free, which is why the first holder enters at frame 0.
  co_await _mutex.WaitAsync();
  _trace.push_back(_name + " in@" + std::to_string(Time::FrameCount()));
  co_await NextFrame();
  co_await NextFrame();
  _trace.push_back(_name + " out");
  _mutex.Release();
}

TEST_F(AsyncSemaphoreTest, OnePermitSerialisesWaitersInArrivalOrder) {
  AsyncSemaphore mutex(1);
  std::vector<std::string> trace;
  Task<> a = Load(mutex, "a", trace);
  Task<> b = Load(mutex, "b", trace);
  Task<> c = Load(mutex, "c", trace);
  EXPECT_EQ(mutex.CurrentCount(), 0);
  EXPECT_EQ(mutex.WaitingCount(), 2);
  // Three loads of two frames each, back to back, need exactly six frames.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(a.IsDone() && b.IsDone() && c.IsDone());
  // The permit passes straight to the next waiter on release: no frame is lost between loads.
  EXPECT_EQ(trace, (std::vector<std::string>{"a in@0", "a out", "b in@2", "b out", "c in@4", "c out"}));
  EXPECT_EQ(mutex.CurrentCount(), 1);
  EXPECT_EQ(mutex.WaitingCount(), 0);
}

TEST_F(AsyncSemaphoreTest, PermitGuardReleasesOnEveryWayOut) {
  AsyncSemaphore mutex(1);
  // The coroutine reads mutex through the lambda's capture, so the lambda is a named local that
  // outlives the task.
  auto failing = [&]() -> Task<> {
    auto permit = co_await mutex.LockAsync();
    co_await NextFrame();
    throw std::runtime_error("load failed");
  };
  std::vector<std::string> trace;
  Task<> first = failing();
  Task<> second = Load(mutex, "second", trace);
  Frame();
  EXPECT_TRUE(first.IsFailed());
  EXPECT_EQ(trace, (std::vector<std::string>{"second in@1"})) << "a failed holder still gives the permit back";
  EXPECT_THROW(first.Result(), std::runtime_error);
}

TEST_F(AsyncSemaphoreTest, CountingSemaphoreAdmitsThatManyAtOnce) {
  AsyncSemaphore slots(2);
  std::vector<std::string> trace;
  Task<> a = Load(slots, "a", trace);
  Task<> b = Load(slots, "b", trace);
  Task<> c = Load(slots, "c", trace);
  EXPECT_EQ(trace, (std::vector<std::string>{"a in@0", "b in@0"}));
  Frame();
  Frame();
  // In frame 2 a's release admits c before b has had its turn, hence c's entry between the two
  // exits.
  EXPECT_EQ(trace, (std::vector<std::string>{"a in@0", "b in@0", "a out", "c in@2", "b out"}));
}

TEST_F(AsyncSemaphoreTest, ResetTearsDownForgottenWaitersSafely) {
  auto mutex = std::make_unique<AsyncSemaphore>(1);
  std::vector<std::string> trace;
  Load(*mutex, "holder", trace).Forget();
  Load(*mutex, "waiter", trace).Forget();
  EXPECT_EQ(mutex->WaitingCount(), 1);
  TaskScheduler::Reset();  // the holder's frame dies mid-load; the waiter's frame is destroyed too
  // A destroyed waiter must leave the queue, or a later release would resume a frame that is gone.
  EXPECT_EQ(mutex->WaitingCount(), 0);
  EXPECT_EQ(detail::TaskPromiseBase::LiveCount(), 0);
  mutex.reset();
}

}  // namespace
