#pragma once
// OnWorker: run a function on a worker thread and resume the waiting task on the main thread.
//
//   Texture t = co_await OnWorker([] { return DecodeSplash(); });
//   IoResult<Bytes> bytes = co_await OnWorker(&ReadPhoto, path);   // ReadPhoto(path) on a worker
//
// The function runs on the shared WorkerPool; the task resumes in the next update phase of the frame
// loop (through TaskScheduler::Post) with the function's result, or fails with what the function threw.
// Under a fixed time step the frame loop waits for the pool to be idle before that phase, so the work
// takes the same number of frames on any machine.
//
// What the function needs goes in as arguments: they are copied (or moved) into the awaiter and handed
// to the function by reference on the worker. The function itself must be trivially copyable (a
// function pointer, a lambda without captures or with only plain values and pointers), which the
// compiler checks: GCC 12 miscompiles a lambda that is a temporary of a co_await expression, copying it
// bit by bit, so a captured string, path or shared pointer would be broken by the time it runs.
//
// The function runs off the main thread: it must not touch the object tree, SDL or anything else that
// the main thread owns. Wrap the wait in WhileAlive when the coroutine touches its object after it.
//
// The result and the resumption travel through a shared state, so a task frame that is destroyed while
// the function runs (the scheduler tearing down forgotten tasks) is never resumed or written into.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/assets/WorkerPool.h"
#include "engine/async/TaskScheduler.h"

namespace engine {

namespace detail {

template <typename R>
struct WorkerState {
  // Written on the worker before the resumption is posted; read on the main thread after it.
  std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> Result{};
  std::exception_ptr Failure;
  std::coroutine_handle<> Waiting;
  bool Abandoned = false;  // main thread only: the waiting frame is gone
};

template <typename F, typename... Args>
class OnWorkerAwaiter {
 public:
  using Result = std::invoke_result_t<F&, Args&...>;
  static_assert(!std::is_reference_v<Result>, "OnWorker hands its result over by value");
  static_assert(std::is_trivially_copyable_v<F>,
                "OnWorker's function must be trivially copyable: pass what it needs as arguments, not captures");

  template <typename FF, typename... AA>
  explicit OnWorkerAwaiter(FF&& _function, AA&&... _args)
      : function(std::forward<FF>(_function)), args(std::forward<AA>(_args)...) {}
  OnWorkerAwaiter(OnWorkerAwaiter&&) = default;
  OnWorkerAwaiter(const OnWorkerAwaiter&) = delete;
  OnWorkerAwaiter& operator=(const OnWorkerAwaiter&) = delete;
  ~OnWorkerAwaiter() {
    if (state) state->Abandoned = true;
  }

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> _handle) {
    state = std::make_shared<WorkerState<Result>>();
    state->Waiting = _handle;
    // The job owns copies of everything it uses, so it never reaches into the waiting frame.
    WorkerPool::Shared().Submit([state = state, fn = function, args = std::move(args)]() mutable {
      try {
        if constexpr (std::is_void_v<Result>) {
          std::apply(fn, args);
          state->Result = true;
        } else {
          state->Result.emplace(std::apply(fn, args));
        }
      } catch (...) {
        state->Failure = std::current_exception();
      }
      // The worker lets go of the state here, so the result is destroyed on the main thread.
      TaskScheduler::Post([state = std::move(state)] {
        if (!state->Abandoned) state->Waiting.resume();
      });
    });
  }
  Result await_resume() {
    if (state->Failure) std::rethrow_exception(state->Failure);
    if constexpr (!std::is_void_v<Result>) return std::move(*state->Result);
  }

 private:
  F function;
  std::tuple<Args...> args;
  std::shared_ptr<WorkerState<Result>> state;
};

}  // namespace detail

template <typename F, typename... Args>
  requires std::is_invocable_v<std::decay_t<F>&, std::decay_t<Args>&...>
detail::OnWorkerAwaiter<std::decay_t<F>, std::decay_t<Args>...> OnWorker(F&& _function, Args&&... _args) {
  return detail::OnWorkerAwaiter<std::decay_t<F>, std::decay_t<Args>...>(std::forward<F>(_function),
                                                                          std::forward<Args>(_args)...);
}

}  // namespace engine
