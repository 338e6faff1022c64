#pragma once
// Task<T> and Task<>: C++20 coroutines bound to the frame loop, resumed on the main thread.
//
//   Task<int> LoadCount() { co_await NextFrame(); co_return 3; }
//   Task<> Flow() { int n = co_await LoadCount(); ... }
//   Flow().Forget();
//
// Sections: the promise types, Task itself, awaiting a task.
//
// A task starts at once and runs until its first real wait. Awaiting it gives its result or rethrows its
// failure; when it finishes it hands control straight to its awaiter. A task is never cancelled: dropping
// an unfinished Task object detaches it (like Forget) so that work goes on after its starter is gone, and
// a forgotten task that fails logs the failure's what(); so does a finished task whose failure nobody read
// before its Task object was dropped. One task at a time may await a task (a finished one any number).
#include <concepts>
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/async/TaskPromiseBase.h"

namespace engine {

template <typename T = void>
class Task;

// Thrown by WhileAlive (WhileAlive.h) when the object a member coroutine works on died during a wait. A
// task that ends with it finishes early and quietly, as if it had returned (T{} for a Task<T>). Not a
// std::exception on purpose, so that catch (const std::exception&) lets it pass.
struct ObjectGone {};

namespace detail {

template <typename T>
class TaskPromise : public TaskPromiseBase {
 public:
  Task<T> get_return_object() noexcept;

  template <typename U>
    requires std::convertible_to<U&&, T>
  void return_value(U&& _value) {
    Value.template emplace<1>(std::forward<U>(_value));
  }
  void unhandled_exception() noexcept {
    if constexpr (std::is_default_constructible_v<T>) {
      if (StoppedQuietly()) {
        Value.template emplace<1>();
        return;
      }
    }
    Exception = std::current_exception();
  }

  std::variant<std::monostate, T> Value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void unhandled_exception() noexcept {
    if (!StoppedQuietly()) Exception = std::current_exception();
  }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() noexcept = default;
  explicit Task(Handle _handle) noexcept : handle(_handle) {}
  Task(Task&& _other) noexcept : handle(std::exchange(_other.handle, nullptr)) {}
  Task& operator=(Task&& _other) noexcept {
    if (this != &_other) {
      Drop();
      handle = std::exchange(_other.handle, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Drop(); }

  // Ready-made tasks.
  static Task Completed()
    requires std::is_void_v<T>
  {
    co_return;
  }
  template <typename U>
    requires(!std::is_void_v<T> && std::convertible_to<U &&, T>)
  static Task FromResult(U&& _value) {
    co_return std::forward<U>(_value);
  }
  static Task FromException(std::exception_ptr _failure) {
    co_await std::suspend_never{};
    std::rethrow_exception(_failure);
  }
  template <typename E>
    requires std::derived_from<std::decay_t<E>, std::exception>
  static Task FromException(E&& _failure) {
    return FromException(std::make_exception_ptr(std::forward<E>(_failure)));
  }

  // Valid: holds a task (not moved from, not forgotten).
  bool IsValid() const noexcept { return bool(handle); }
  bool IsDone() const noexcept { return !handle || handle.done(); }
  bool IsFailed() const noexcept { return handle && handle.done() && handle.promise().Exception; }
  std::exception_ptr Failure() const noexcept { return IsFailed() ? handle.promise().Exception : nullptr; }

  // The result of a finished task; rethrows its failure. Throws std::logic_error while it runs.
  decltype(auto) Result() & {
    CheckDone();
    return Ref(handle);
  }
  decltype(auto) Result() && {
    CheckDone();
    return Take(handle);
  }

  // Lets the task run on its own. It frees itself when it finishes and logs its failure.
  void Forget() noexcept {
    if (!handle) return;
    if (handle.done()) {
      Drop();
    } else {
      handle.promise().Detached = true;
      handle = nullptr;
    }
  }

  // co_await on an lvalue task gives a reference to its result, on an rvalue its result by value.
  auto operator co_await() & noexcept { return Awaiter<false>{handle}; }
  auto operator co_await() && noexcept { return Awaiter<true>{handle}; }

 private:
  template <bool MOVE>
  struct Awaiter {
    Handle Awaited;
    bool Refused = false;
    bool await_ready() const noexcept { return !Awaited || Awaited.done(); }
    // A task resumes one awaiter; a second one would wait for ever, so it fails at once instead.
    bool await_suspend(std::coroutine_handle<> _awaiting) noexcept {
      if (Awaited.promise().Continuation) {
        Refused = true;
        return false;
      }
      Awaited.promise().Continuation = _awaiting;
      return true;
    }
    decltype(auto) await_resume() const {
      if (!Awaited) throw std::logic_error("awaited an empty task");
      if (Refused) throw std::logic_error("a task can be awaited by one task at a time");
      Awaited.promise().Continuation = nullptr;
      if constexpr (MOVE) {
        return Take(Awaited);
      } else {
        return Ref(Awaited);
      }
    }
  };

  // Marks the outcome as seen and rethrows a failure; otherwise a reference to the stored value.
  static decltype(auto) Ref(Handle _handle) {
    auto& promise = _handle.promise();
    promise.Observed = true;
    if (promise.Exception) std::rethrow_exception(promise.Exception);
    if constexpr (!std::is_void_v<T>) return static_cast<T&>(std::get<1>(promise.Value));
  }
  static auto Take(Handle _handle) {
    if constexpr (std::is_void_v<T>) {
      Ref(_handle);
    } else {
      return T(std::move(Ref(_handle)));
    }
  }
  void CheckDone() const {
    if (!handle) throw std::logic_error("read the result of an empty task");
    if (!handle.done()) throw std::logic_error("read the result of a task that is still running");
  }

  void Drop() noexcept {
    if (!handle) return;
    auto& promise = handle.promise();
    if (handle.done()) {
      if (promise.Exception && !promise.Observed) detail::TaskPromiseBase::LogUnobservedFailure(promise.Exception);
      handle.destroy();
    } else if (detail::TaskPromiseBase::TearingDown() || promise.FromBeforeTeardown()) {
      handle.destroy();
    } else {
      promise.Detached = true;
    }
    handle = nullptr;
  }

  Handle handle;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
  Self = h;
  return Task<T>(h);
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
  Self = h;
  return Task<void>(h);
}

}  // namespace detail
}  // namespace engine
