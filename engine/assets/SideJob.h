#pragma once
// SideJob: work handed to the worker pool that the thread which needs its result may also run itself, when
// no worker has begun it yet. A worker that splits its job this way (a sheet's alpha decoded beside its
// colour, a large combine cut in bands) spreads the work over the workers that are free, and never waits
// for a job queued behind itself: with every worker waiting so, none would ever finish.
//
//   SideJob<int> half([] { return Count(0, n / 2); });   // a worker may start it at once
//   int rest = Count(n / 2, n);
//   int all = rest + half.Get();                           // runs it here if no worker has
//
// The function must not touch the main thread's state. Dropping an unfinished side job that no worker
// has begun means it never runs.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/assets/WorkerPool.h"

namespace engine {

template <class R>
class SideJob {
 public:
  explicit SideJob(std::function<R()> _work) : state(std::make_shared<State>()) {
    state->Work = std::move(_work);
    WorkerPool::Shared().Submit([state = state] {
      if (!state->Claimed.exchange(true)) Run(*state);
    });
  }
  ~SideJob() {
    if (state) state->Claimed.exchange(true);
  }
  SideJob(SideJob&&) noexcept = default;
  SideJob(const SideJob&) = delete;
  SideJob& operator=(const SideJob&) = delete;

  // The result (or the failure rethrown): run here, or waited for when a worker has it. Once only.
  R Get() {
    if (!state->Claimed.exchange(true)) {
      Run(*state);
    } else {
      std::unique_lock lock(state->Mutex);
      state->Finished.wait(lock, [this] { return state->Done; });
    }
    if (state->Failure) std::rethrow_exception(state->Failure);
    return std::move(*state->Result);
  }

 private:
  struct State {
    std::function<R()> Work;
    std::atomic<bool> Claimed{false};
    std::mutex Mutex;
    std::condition_variable Finished;
    bool Done = false;
    std::optional<R> Result;
    std::exception_ptr Failure;
  };
  static void Run(State& _s) {
    std::optional<R> result;
    std::exception_ptr failure;
    try {
      result.emplace(_s.Work());
    } catch (...) {
      failure = std::current_exception();
    }
    _s.Work = nullptr;  // what it captured goes now, on this thread
    {
      std::lock_guard lock(_s.Mutex);
      _s.Result = std::move(result);
      _s.Failure = failure;
      _s.Done = true;
    }
    _s.Finished.notify_all();
  }
  std::shared_ptr<State> state;
};

}  // namespace engine
