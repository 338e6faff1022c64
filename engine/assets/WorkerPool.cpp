#include "engine/assets/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(int _threads) {
  for (int i = 0; i < _threads; ++i) threads.emplace_back([this] { Run(); });
}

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
  wake.notify_one();
}

void WorkerPool::WaitIdle() {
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
  static WorkerPool pool(int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u)));
  return pool;
}

}  // namespace engine
