#pragma once
// A few background threads for decoding (images, templates, texts). Jobs never touch SDL or the object
// tree; their results come back to the main thread through the task scheduler.
//
// A pool of zero threads (a browser page without cross-origin isolation has none to give) keeps the
// same contract on the main thread: Submit only queues, and the frame loop runs queued jobs at the start
// of its task phase (RunQueued), a few milliseconds' worth a frame, so a long load is spread over frames
// and the page keeps drawing. While jobs wait, the pool asks for frames (Activity). WaitIdle runs them all
// at once, as a fixed-step run waits for them anyway.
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
  // Zero threads only: runs queued jobs on the caller until none is left or _budgetSeconds have passed
  // (at least one runs). With threads it does nothing.
  void RunQueued(double _budgetSeconds);
  int Threads() const { return int(threads.size()); }
  // Blocks until every submitted job has finished. Under a fixed time step the frame loop waits here
  // before resuming tasks, so a load takes the same number of frames on any machine.
  void WaitIdle();

  // The pool the asset system uses (created on first use).
  static WorkerPool& Shared();
  // Seconds until the shared pool needs a frame: 0 while a zero-thread pool holds jobs (Activity source).
  static double NextFrameIn();

 private:
  void Run();
  bool RunOne();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> threads;
  std::condition_variable idle;
  int running = 0;
  bool stopping = false;
};

}  // namespace engine
