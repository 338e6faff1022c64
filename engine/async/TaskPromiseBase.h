#pragma once
// The part of a task's promise that does not depend on its result type.
//
// Every live coroutine frame of a task is linked into one intrusive list (main thread only). The list
// costs nothing per frame and lets TaskScheduler::Reset tear down forgotten tasks that are still waiting,
// and lets lifetime tests count the frames that are alive.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine::detail {

class TaskPromiseBase {
 public:
  TaskPromiseBase() noexcept;
  ~TaskPromiseBase();
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

  // Eager: the body runs at once, like an ordinary call, until its first real wait.
  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> _self) noexcept {
      return _self.promise().OnFinished(_self);
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  // Inside unhandled_exception: true when the body ended with ObjectGone (see WhileAlive.h).
  static bool StoppedQuietly() noexcept;

  // Hands control to the awaiter (symmetric transfer), frees a forgotten frame, or parks the frame
  // until its Task object reads it.
  std::coroutine_handle<> OnFinished(std::coroutine_handle<> _self) noexcept;

  // Logs a failure nobody will ever see otherwise.
  static void LogUnobservedFailure(const std::exception_ptr& _failure);

  // Number of task frames alive (tests).
  static int LiveCount();
  // Destroys every forgotten task that is still waiting. While it runs, TearingDown() is true and
  // Task objects destroy their unfinished frames instead of detaching them. Frames begun before it
  // (held by Task objects, so not destroyed now) count as torn down too: when their Task object is
  // dropped later, the frame is destroyed rather than left to wait for a wake-up that was dropped.
  static void DestroyForgotten();
  static bool TearingDown();
  bool FromBeforeTeardown() const;

  std::coroutine_handle<> Self;          // set by get_return_object
  std::coroutine_handle<> Continuation;  // who awaits this task, if anyone
  std::exception_ptr Exception;
  bool Detached = false;  // forgotten: the frame frees itself when it finishes
  bool Observed = false;  // its result or failure has been read

 private:
  TaskPromiseBase* prev = nullptr;
  TaskPromiseBase* next = nullptr;
  uint32_t epoch;
};

}  // namespace engine::detail
