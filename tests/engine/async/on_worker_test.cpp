/*
 * Checks that a coroutine can hand a function to the worker pool, sleep until it returns and carry
 * on in the main thread's update phase with its result or exception. Each test starts a task, lets
 * the pool go idle and then runs a frame, which makes the moment of resumption predictable. The
 * last two tests take away the task or its object while the result is still outstanding.
 */
#include "engine/async/OnWorker.h"

#include <gtest/gtest.h>

#include "AsyncFixture.h"

#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/assets/WorkerPool.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

class OnWorkerTest : public AsyncFixture {
 protected:
  // What the frame loop does under a fixed step: let the pool finish, then run the update phase.
  static void Step() {
    // Waiting first puts a finished job's result in place for this frame. A job started during the
    // frame is waited for by the next Step, so a task needs one Step for each OnWorker it awaits
    // in turn.
    WorkerPool::Shared().WaitIdle();
    Frame();
  }
};

std::string Describe(const std::string& _name, const std::filesystem::path& _path, int _count) {
  return _name + " " + _path.string() + " " + std::to_string(_count);
}

// The name is taken by value so that the coroutine owns it across its waits; the caller's
// temporary is gone by then.
Task<std::string> DescribeOnWorker(std::string _name, std::thread::id& _ranOn) {
  // Short and long strings and a path: the arguments must reach the worker intact.
  std::string description = co_await OnWorker(&Describe, _name, std::filesystem::path("/photos/a"), 3);
  co_await OnWorker([](std::thread::id* _out) { *_out = std::this_thread::get_id(); }, &_ranOn);
  co_return description;
}

Task<int> Fails() {
  int never = co_await OnWorker([]() -> int { throw std::runtime_error("decode failed"); });
  co_return never;
}

}  // namespace

TEST_F(OnWorkerTest, RunsOnAWorkerAndResumesTheTaskInTheNextUpdatePhaseWithTheResult) {
  for (const char* name : {"short", "a name long enough to live outside the string's own buffer"}) {
    std::thread::id ranOn;
    Task<std::string> task = DescribeOnWorker(name, ranOn);
    EXPECT_FALSE(task.IsDone());
    WorkerPool::Shared().WaitIdle();
    EXPECT_FALSE(task.IsDone()) << "it resumes only in the update phase, on the main thread";
    Step();  // the first result is in; the second job starts
    Step();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), std::string(name) + " /photos/a 3");
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // A default id means no thread, so this shows that the second job really wrote its answer.
    EXPECT_NE(ranOn, std::thread::id());
  }
}

TEST_F(OnWorkerTest, WhatTheFunctionThrowsFailsTheAwaitingTask) {
  Task<int> task = Fails();
  Step();
  ASSERT_TRUE(task.IsFailed());
  // The inner handler checks the message and rethrows, leaving the type to EXPECT_THROW.
  EXPECT_THROW(
      {
        try {
          task.Result();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "decode failed");
          throw;
        }
      },
      std::runtime_error);
}

TEST_F(OnWorkerTest, ATaskTornDownWhileItsFunctionRunsIsNeverResumed) {
  // Holds the worker's function open until set_value, so it cannot have finished when the
  // scheduler is reset. Without that call the WaitIdle in Step would never return.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto reachedTheEnd = std::make_shared<bool>(false);
  // Everything comes in as parameters, which the coroutine copies, and the flag is shared so the
  // test can read it after the task is destroyed.
  auto flow = [](std::shared_future<void> _released, std::shared_ptr<bool> _end) -> Task<> {
    std::string result = co_await OnWorker(
        [](std::shared_future<void> _wait) {
          _wait.wait();
          return std::string("a result that would be written into a frame that is gone");
        },
        _released);
    *_end = true;
  };
  flow(released, reachedTheEnd).Forget();
  TaskScheduler::Reset();  // destroys the forgotten task while its function still runs
  release.set_value();
  Step();
  Step();
  EXPECT_FALSE(*reachedTheEnd);
}

TEST_F(OnWorkerTest, InsideWhileAliveTheTaskStopsWhenItsObjectDiedMeanwhile) {
  struct Loader : Object {
    int* loaded;
    explicit Loader(int* _loaded) : loaded(_loaded) {}
    Task<> Load() {
      // If the object died, nothing after this wait runs; the next line would read a member of a
      // destroyed Loader. The task still ends as done and not failed.
      int value = co_await WhileAlive(this, OnWorker([] { return 7; }));
      *loaded = value;
    }
  };
  for (bool dies : {false, true}) {
    int loaded = 0;
    auto loader = std::make_unique<Loader>(&loaded);
    Task<> task = loader->Load();
    if (dies) loader.reset();
    Step();
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsFailed());
    EXPECT_EQ(loaded, dies ? 0 : 7);
  }
}
