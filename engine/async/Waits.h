#pragma once
// The points a task can wait for, as awaitables:
//
//   co_await NextFrame();              the next frame's update phase
//   co_await EndOfFrame();             the end of this frame, after drawing (screen capture)
//   co_await Delay(0.5f);              0.5 s of scaled game time, counted in the update phase
//   co_await Delay(0.2f, true);        the same in unscaled time (also DelayUnscaled)
//   co_await WaitUntil([&] { ... });   checked at once, then each update phase
//
// A delay ends in the first update phase whose accumulated time reaches it; a delay of zero or less
// ends in the next update phase (so a loop of zero delays cannot spin inside one frame).
// The awaiters are plumbing of these functions and live in the waiting coroutine's frame.
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/TaskScheduler.h"

namespace engine {

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> _handle) const { TaskScheduler::AddNextFrame(_handle); }
  void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> _handle) const { TaskScheduler::AddEndOfFrame(_handle); }
  void await_resume() const noexcept {}
};

struct DelayAwaiter {
  double Seconds;
  bool Unscaled;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> _handle) const { TaskScheduler::AddDelay(_handle, Seconds, Unscaled); }
  void await_resume() const noexcept {}
};

template <typename P>
class WaitUntilAwaiter {
 public:
  explicit WaitUntilAwaiter(P _predicate) : predicate(std::move(_predicate)) {}
  bool await_ready() { return predicate(); }
  void await_suspend(std::coroutine_handle<> _handle) { TaskScheduler::AddCondition(_handle, this, &Check); }
  // A predicate that throws in the update phase fails the waiting task, not the frame.
  void await_resume() const {
    if (failure) std::rethrow_exception(failure);
  }

 private:
  static bool Check(void* _self) {
    auto* self = static_cast<WaitUntilAwaiter*>(_self);
    try {
      return bool(self->predicate());
    } catch (...) {
      self->failure = std::current_exception();
      return true;
    }
  }
  P predicate;
  std::exception_ptr failure;
};

inline NextFrameAwaiter NextFrame() { return {}; }
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
inline DelayAwaiter Delay(double _seconds, bool _unscaled = false) { return {_seconds, _unscaled}; }
inline DelayAwaiter DelayUnscaled(double _seconds) { return {_seconds, true}; }

template <typename P>
  requires std::is_invocable_r_v<bool, P&>
WaitUntilAwaiter<std::decay_t<P>> WaitUntil(P&& _predicate) {
  return WaitUntilAwaiter<std::decay_t<P>>(std::forward<P>(_predicate));
}

}  // namespace engine
