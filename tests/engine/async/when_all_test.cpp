/*
 * Checks how several tasks are joined into one that finishes when the slowest does. Helpers that
 * finish or fail after a chosen number of frames make the finishing order differ from the argument
 * order, so the tests can tell which of the two decides the results and the reported failure.
 */
#include "engine/async/WhenAll.h"

#include <gtest/gtest.h>

#include "AsyncFixture.h"

#include <stdexcept>
#include <vector>

#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class WhenAllTest : public AsyncFixture {};

// With zero frames the loop is skipped and the task is done before the call returns.
Task<int> After(int _frames, int _value) {
  for (int i = 0; i < _frames; ++i) co_await NextFrame();
  co_return _value;
}

Task<> FailAfter(int _frames, const char* _why) {
  for (int i = 0; i < _frames; ++i) co_await NextFrame();
  throw std::runtime_error(_why);
}

TEST_F(WhenAllTest, ResultsComeInArgumentOrderWhenTheLastOneFinishes) {
  std::vector<Task<int>> tasks;
  tasks.push_back(After(3, 30));
  tasks.push_back(After(1, 10));
  tasks.push_back(After(0, 0));
  Task<std::vector<int>> all = WhenAll(std::move(tasks));
  Frames(2);
  EXPECT_FALSE(all.IsDone());
  Frames(1);
  ASSERT_TRUE(all.IsDone());
  EXPECT_EQ(all.Result(), (std::vector<int>{30, 10, 0}));

  // With nothing to wait for, the joined task is done without a frame passing.
  Task<std::vector<int>> none = WhenAll(std::vector<Task<int>>{});
  EXPECT_TRUE(none.IsDone());
}

TEST_F(WhenAllTest, MixedTasksAndTheFirstFailureInArgumentOrder) {
  bool finished = false;
  auto slow = [&]() -> Task<> {
    co_await Delay(0.5);
    finished = true;
  };
  Task<> all = WhenAll(After(2, 1), FailAfter(4, "second"), FailAfter(1, "third"), slow());
  // Both failures have happened by frame 4, but the 0.5 s delay needs about 30 frames, so the
  // joined task must still be waiting.
  Frames(10);
  EXPECT_FALSE(all.IsDone()) << "every task is waited for, even after a failure";
  Frames(21);
  ASSERT_TRUE(all.IsFailed());
  EXPECT_TRUE(finished);
  try {
    all.Result();
    FAIL();
  } catch (const std::runtime_error& e) {
    // "third" fails first in time, at frame 1, yet "second" is reported because it stands earlier
    // in the arguments.
    EXPECT_STREQ(e.what(), "second");
  }
}

TEST_F(WhenAllTest, VectorOfVoidTasks) {
  std::vector<Task<>> tasks;
  tasks.push_back(FailAfter(1, "only"));
  tasks.push_back(Task<>::Completed());
  Task<> all = WhenAll(std::move(tasks));
  Frames(1);
  EXPECT_TRUE(all.IsFailed());
  EXPECT_THROW(all.Result(), std::runtime_error);
}

}  // namespace
