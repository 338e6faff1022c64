#pragma once
// Runs a job per index on a few worker threads. Results go into slots the caller owns, so the output is
// the same whatever order the threads finish in. The first exception is rethrown after all workers stop.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tools {

template <class Fn>
void ParallelFor(size_t _count, int _threads, Fn&& _fn) {
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto worker = [&] {
    for (;;) {
      size_t i = next.fetch_add(1);
      if (i >= _count) return;
      try {
        _fn(i);
      } catch (...) {
        std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
        next = _count;  // stop handing out work
      }
    }
  };
  int n = std::max(1, std::min<int>(_threads, int(_count)));
  std::vector<std::thread> pool;
  for (int t = 1; t < n; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tools
