/*
 * Runs queued jobs in the order they were submitted, on its own threads or, when it has none, on
 * whichever thread calls RunQueued or WaitIdle. One mutex guards the queue, the running count and
 * the stop flag, and jobs run outside it, so a job may submit another.
 */
#include "engine/assets/WorkerPool.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Activity.h"
#include "engine/platform/WorkerThreads.h"

namespace engine {

WorkerPool::WorkerPool(int _threads) {
  for (int i = 0; i < _threads; ++i) threads.emplace_back([this] { Run(); });
}

// Workers leave only once the queue is empty, so jobs still waiting are run before the joins
// return.
WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (auto& t : threads) t.join();
}

void WorkerPool::Submit(std::function<void()> _job) {
  {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(_job));
  }
  if (threads.empty()) {
    Activity::RequestFrame();  // the next frame runs it
    return;
  }
  wake.notify_one();
}

bool WorkerPool::RunOne() {
  std::function<void()> job;
  {
    std::lock_guard lock(mutex);
    if (jobs.empty()) return false;
    job = std::move(jobs.front());
    jobs.pop_front();
  }
  job();  // a job reports its own failures (OnWorker catches what it throws)
  return true;
}

void WorkerPool::RunQueued(double _budgetSeconds) {
  if (!threads.empty()) return;
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration<double>(_budgetSeconds);
  // The budget is checked between jobs: one queued job runs even with a budget of 0, and a long
  // one can overrun it.
  while (RunOne() && Clock::now() < until) {
  }
}

void WorkerPool::WaitIdle() {
  if (threads.empty()) {
    while (RunOne()) {
    }
    return;
  }
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return running == 0 && jobs.empty(); });
}

void WorkerPool::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;  // stopping and drained
      job = std::move(jobs.front());
      jobs.pop_front();
      // Counted under the same lock as the pop; otherwise WaitIdle could see an empty queue and
      // nothing running while this job had yet to start.
      ++running;
    }
    job();
    {
      std::lock_guard lock(mutex);
      --running;
      if (running == 0 && jobs.empty()) idle.notify_all();
    }
  }
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool([] {
    Activity::AddSource(&WorkerPool::NextFrameIn);  // a pool without threads needs frames to run its jobs
    return WorkerThreads::ForDecoding();
  }());
  return pool;
}

double WorkerPool::NextFrameIn() {
  WorkerPool& pool = Shared();
  if (!pool.threads.empty()) return Activity::NEVER;
  std::lock_guard lock(pool.mutex);
  // Zero asks for a frame at once.
  return pool.jobs.empty() ? Activity::NEVER : 0;
}

}  // namespace engine
