#pragma once
// A counting semaphore for tasks (the sprite manager uses one permit: one sheet load at a time).
//
//   co_await mutex.WaitAsync(); ... mutex.Release();
//   { auto permit = co_await mutex.LockAsync(); ... }   // released when permit goes out of scope
//
// Waiters are served first come, first served. Release hands the permit straight to the oldest waiter
// and resumes it at once, inside Release, so no frame is lost between two loads; the releasing code
// continues when that waiter next waits. Waiters are linked through their awaiters (which live in the
// waiting coroutine frames), so waiting allocates nothing and a destroyed waiter unlinks itself.
// Main thread only.
#include <coroutine>
#include <utility>

namespace engine {

class AsyncSemaphore {
 public:
  explicit AsyncSemaphore(int _initialCount = 1) : count(_initialCount) {}
  ~AsyncSemaphore();
  AsyncSemaphore(const AsyncSemaphore&) = delete;
  AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

  class WaitAwaiter {
   public:
    explicit WaitAwaiter(AsyncSemaphore& _semaphore) : semaphore(&_semaphore) {}
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    ~WaitAwaiter();
    bool await_ready() noexcept { return semaphore->TryTake(); }
    void await_suspend(std::coroutine_handle<> _handle) noexcept;
    void await_resume() const noexcept {}

   protected:
    friend class AsyncSemaphore;
    AsyncSemaphore* semaphore;
    std::coroutine_handle<> handle;
    WaitAwaiter* next = nullptr;
    WaitAwaiter* prev = nullptr;
    bool queued = false;
  };

  // Holds one permit and gives it back when it goes out of scope.
  class [[nodiscard]] Permit {
   public:
    Permit() = default;
    explicit Permit(AsyncSemaphore& _semaphore) : semaphore(&_semaphore) {}
    Permit(Permit&& _other) noexcept : semaphore(std::exchange(_other.semaphore, nullptr)) {}
    Permit& operator=(Permit&& _other) noexcept {
      if (this != &_other) {
        Release();
        semaphore = std::exchange(_other.semaphore, nullptr);
      }
      return *this;
    }
    ~Permit() { Release(); }
    void Release() {
      if (semaphore) std::exchange(semaphore, nullptr)->Release();
    }
    bool Holds() const { return semaphore != nullptr; }

   private:
    AsyncSemaphore* semaphore = nullptr;
  };

  class LockAwaiter : public WaitAwaiter {
   public:
    using WaitAwaiter::WaitAwaiter;
    Permit await_resume() const noexcept { return Permit(*semaphore); }
  };

  WaitAwaiter WaitAsync() { return WaitAwaiter(*this); }
  LockAwaiter LockAsync() { return LockAwaiter(*this); }
  // True and one permit taken when one is free and nobody is queued for it.
  bool TryTake();
  void Release();

  int CurrentCount() const { return count; }
  int WaitingCount() const { return waiting; }

 private:
  void Enqueue(WaitAwaiter& _waiter);
  void Unlink(WaitAwaiter& _waiter);

  int count;
  int waiting = 0;
  WaitAwaiter* head = nullptr;
  WaitAwaiter* tail = nullptr;
};

}  // namespace engine
