#pragma once
// WhileAlive: the one way a member coroutine stops when its object dies while it waits.
//
//   Task<> Panel::Show() {
//     co_await WhileAlive(this, Delay(0.2f));      // the panel may be destroyed meanwhile
//     group->SetAlpha(1);                          // only reached while it lives
//   }
//
// It awaits what it is given and, if the object is gone when the wait ends, throws ObjectGone. The task
// that runs the coroutine catches it and finishes early as if it had returned: a Task<> completes, a
// Task<T> completes with T{} (nullptr, 0, false, ""), and whoever awaits it goes on as usual. Nothing is
// logged: an object destroyed while its flow waited is a normal end, not a failure. Locals are unwound on
// the way out, so scoped guards (input blocks, semaphore permits) are released.
//
// A failure of the awaited work still propagates as a failure, whether the object lives or not. Do not
// swallow ObjectGone in a catch (...) around the wait; it is deliberately not a std::exception, so
// catch (const std::exception&) lets it pass.
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {

// What the wrapper waits on: the awaiter a task (or anything with operator co_await) hands out, kept by
// value; a plain awaiter is used in place.
template <typename A, bool HAS_CO_AWAIT>
struct InnerAwaiter {
  using Type = std::remove_reference_t<A>&;
};
template <typename A>
struct InnerAwaiter<A, true> {
  using Type = std::decay_t<decltype(std::declval<A>().operator co_await())>;
};

template <typename A>
class WhileAliveAwaiter {
  static constexpr bool HAS_CO_AWAIT = requires(A&& _a) { std::forward<A>(_a).operator co_await(); };
  using Inner = typename InnerAwaiter<A, HAS_CO_AWAIT>::Type;

 public:
  WhileAliveAwaiter(const Object* _object, A&& _awaitable)
      : id(_object ? _object->Id() : ObjectId{}), awaitable(std::forward<A>(_awaitable)), inner(MakeInner()) {}

  bool await_ready() {
    if (!Object::Lookup(id)) throw ObjectGone{};  // already gone: do not even start waiting
    return inner.await_ready();
  }
  template <typename H>
  auto await_suspend(H _handle) {
    return inner.await_suspend(_handle);
  }
  auto await_resume() -> decltype(std::declval<Inner&>().await_resume()) {
    // The inner result is always taken, so a task's failure is read (and propagates) and its awaiter slot
    // is freed, even when the object died.
    using R = decltype(inner.await_resume());
    if constexpr (std::is_void_v<R>) {
      inner.await_resume();
      if (!Object::Lookup(id)) throw ObjectGone{};
    } else {
      R result = inner.await_resume();
      if (!Object::Lookup(id)) throw ObjectGone{};
      if constexpr (std::is_reference_v<R>)
        return static_cast<R>(result);
      else
        return result;
    }
  }

 private:
  Inner MakeInner() {
    if constexpr (HAS_CO_AWAIT)
      return std::forward<A>(awaitable).operator co_await();
    else
      return awaitable;
  }

  ObjectId id;
  A awaitable;  // a temporary is kept here for the whole wait; an lvalue is referred to
  Inner inner;
};

}  // namespace detail

template <typename A>
detail::WhileAliveAwaiter<A> WhileAlive(const Object* _object, A&& _awaitable) {
  return detail::WhileAliveAwaiter<A>(_object, std::forward<A>(_awaitable));
}

}  // namespace engine
