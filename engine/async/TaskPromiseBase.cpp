#include "engine/async/TaskPromiseBase.h"

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// Main thread only, like every task.
TaskPromiseBase* liveHead = nullptr;
int liveCount = 0;
bool tearingDown = false;
uint32_t teardowns = 0;

}  // namespace

TaskPromiseBase::TaskPromiseBase() noexcept : next(liveHead), epoch(teardowns) {
  if (liveHead) liveHead->prev = this;
  liveHead = this;
  ++liveCount;
}

TaskPromiseBase::~TaskPromiseBase() {
  if (prev) prev->next = next;
  else liveHead = next;
  if (next) next->prev = prev;
  --liveCount;
}

std::coroutine_handle<> TaskPromiseBase::OnFinished(std::coroutine_handle<> _self) noexcept {
  if (Continuation) return Continuation;
  if (Detached) {
    if (Exception) LogUnobservedFailure(Exception);
    _self.destroy();
  }
  return std::noop_coroutine();
}

bool TaskPromiseBase::StoppedQuietly() noexcept {
  try {
    throw;
  } catch (const ObjectGone&) {
    return true;
  } catch (...) {
    return false;
  }
}

void TaskPromiseBase::LogUnobservedFailure(const std::exception_ptr& _failure) {
  try {
    std::rethrow_exception(_failure);
  } catch (const ObjectGone&) {
    // A Task<T> whose T has no default value ends this way when its object died: not a failure.
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("A forgotten task failed with an exception that is not a std::exception");
  }
}

int TaskPromiseBase::LiveCount() { return liveCount; }

bool TaskPromiseBase::TearingDown() { return tearingDown; }

bool TaskPromiseBase::FromBeforeTeardown() const { return epoch != teardowns; }

void TaskPromiseBase::DestroyForgotten() {
  tearingDown = true;
  // Destroying one frame destroys the tasks it owns, which unlinks them, so start over each time.
  bool found = true;
  while (found) {
    found = false;
    for (TaskPromiseBase* p = liveHead; p; p = p->next) {
      if (p->Detached && p->Self && !p->Self.done()) {
        p->Self.destroy();
        found = true;
        break;
      }
    }
  }
  tearingDown = false;
  ++teardowns;
}

}  // namespace engine::detail
