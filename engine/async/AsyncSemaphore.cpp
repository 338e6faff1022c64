#include "engine/async/AsyncSemaphore.h"

#include <string>

#include "engine/async/TaskPromiseBase.h"
#include "engine/core/Log.h"

namespace engine {

AsyncSemaphore::~AsyncSemaphore() {
  if (waiting > 0) Log::Error("A semaphore was destroyed with " + std::to_string(waiting) + " tasks still waiting");
  // The waiters can never be served now; unlink them so their awaiters do not touch this object.
  while (head) Unlink(*head);
}

AsyncSemaphore::WaitAwaiter::~WaitAwaiter() {
  // Only a waiter whose coroutine frame is destroyed while it waits gets here still queued.
  if (queued) semaphore->Unlink(*this);
}

void AsyncSemaphore::WaitAwaiter::await_suspend(std::coroutine_handle<> _handle) noexcept {
  handle = _handle;
  semaphore->Enqueue(*this);
}

bool AsyncSemaphore::TryTake() {
  if (count <= 0 || head) return false;
  --count;
  return true;
}

void AsyncSemaphore::Release() {
  // While forgotten tasks are torn down, resuming a waiter could run code in a half-destroyed world.
  if (!head || detail::TaskPromiseBase::TearingDown()) {
    ++count;
    return;
  }
  WaitAwaiter& first = *head;
  Unlink(first);
  first.handle.resume();
}

void AsyncSemaphore::Enqueue(WaitAwaiter& _waiter) {
  _waiter.prev = tail;
  _waiter.next = nullptr;
  if (tail) tail->next = &_waiter;
  else head = &_waiter;
  tail = &_waiter;
  _waiter.queued = true;
  ++waiting;
}

void AsyncSemaphore::Unlink(WaitAwaiter& _waiter) {
  if (_waiter.prev) _waiter.prev->next = _waiter.next;
  else head = _waiter.next;
  if (_waiter.next) _waiter.next->prev = _waiter.prev;
  else tail = _waiter.prev;
  _waiter.prev = _waiter.next = nullptr;
  _waiter.queued = false;
  --waiting;
}

}  // namespace engine
