// A pool of zero threads (a browser page without threads) keeps the pool's contract on the caller:
// nothing runs behind the main thread's back, a frame's slice runs what fits, and waiting runs the rest.
#include "engine/assets/WorkerPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using engine::WorkerPool;

TEST(WorkerPoolWithoutThreads, SubmitOnlyQueuesAndWaitIdleRunsEveryJobInOrderOnTheCaller) {
  WorkerPool pool(0);
  std::vector<int> ran;
  const auto caller = std::this_thread::get_id();
  bool onCaller = true;
  for (int i = 0; i < 3; ++i)
    pool.Submit([&, i] {
      ran.push_back(i);
      onCaller = onCaller && std::this_thread::get_id() == caller;
    });
  EXPECT_TRUE(ran.empty());
  pool.WaitIdle();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(onCaller);
}

TEST(WorkerPoolWithoutThreads, ASliceRunsAtLeastOneJobAndStopsWhenItsTimeIsUp) {
  WorkerPool pool(0);
  int ran = 0;
  for (int i = 0; i < 5; ++i)
    pool.Submit([&] {
      ++ran;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
  pool.RunQueued(0);  // no time at all still moves the load on by one job
  EXPECT_EQ(ran, 1);
  pool.RunQueued(0.001);  // the first job already uses up the slice
  EXPECT_EQ(ran, 2);
  pool.RunQueued(10);
  EXPECT_EQ(ran, 5);
}

TEST(WorkerPoolWithoutThreads, JobsQueuedByAJobRunInTheSameWait) {
  WorkerPool pool(0);
  bool inner = false;
  pool.Submit([&] { pool.Submit([&] { inner = true; }); });
  pool.WaitIdle();
  EXPECT_TRUE(inner);
}

TEST(WorkerPoolWithThreads, RunQueuedLeavesTheJobsToTheThreads) {
  WorkerPool pool(1);
  std::thread::id where;
  pool.Submit([&] { where = std::this_thread::get_id(); });
  pool.RunQueued(10);
  pool.WaitIdle();
  EXPECT_NE(where, std::this_thread::get_id());
  EXPECT_EQ(pool.Threads(), 1);
}

}  // namespace
