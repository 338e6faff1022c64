#pragma once
// A few background threads for decoding (images, templates, texts). Jobs never touch SDL or the object
// tree; their results come back to the main thread through the task scheduler.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  explicit WorkerPool(int _threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Submit(std::function<void()> _job);
  // Blocks until every submitted job has finished. Under a fixed time step the frame loop waits here
  // before resuming tasks, so a load takes the same number of frames on any machine.
  void WaitIdle();

  // The pool the asset system uses (created on first use).
  static WorkerPool& Shared();

 private:
  void Run();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> threads;
  std::condition_variable idle;
  int running = 0;
  bool stopping = false;
};

}  // namespace engine
