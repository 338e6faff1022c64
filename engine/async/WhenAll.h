#pragma once
// Waiting on several tasks at once.
//
//   co_await WhenAll(FadeOut(), SlideAway());             Task<> of any tasks; results are dropped
//   std::vector<int> n = co_await WhenAll(std::move(v));  vector<Task<T>> gives the results in order
//
// The tasks are already running (tasks are eager), so awaiting them one after another finishes exactly
// when the last one does. Every task is waited for even when one fails; then the first failure in
// argument order is rethrown.
#include <exception>
#include <type_traits>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

namespace detail {

// Waits for _task and keeps its failure, if it is the first one, instead of throwing it.
template <typename T>
Task<> AwaitCatching(Task<T>& _task, std::exception_ptr& _first) {
  try {
    co_await _task;
  } catch (...) {
    if (!_first) _first = std::current_exception();
  }
}

}  // namespace detail

template <typename... Ts>
Task<> WhenAll(Task<Ts>... _tasks) {
  std::exception_ptr first;
  ((co_await detail::AwaitCatching(_tasks, first)), ...);
  if (first) std::rethrow_exception(first);
}

template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> _tasks)
  requires(!std::is_void_v<T>)
{
  std::exception_ptr first;
  std::vector<T> results;
  results.reserve(_tasks.size());
  for (Task<T>& task : _tasks) {
    try {
      results.push_back(co_await std::move(task));
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
  co_return results;
}

inline Task<> WhenAll(std::vector<Task<>> _tasks) {
  std::exception_ptr first;
  for (Task<>& task : _tasks) {
    try {
      co_await task;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace engine
