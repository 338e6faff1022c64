#include "engine/platform/WorkerThreads.h"

#include <algorithm>
#include <string>
#include <thread>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
int Count() { return 0; }
#else
int Wanted() { return int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u)); }

int Count() {
#if defined(__EMSCRIPTEN__)
  // The workers the page loaded for threads and nothing has taken yet (the pool lives on the main
  // thread's side of the runtime). Without the page's isolation there is no shared memory to start any.
  const int idle = MAIN_THREAD_EM_ASM_INT({
    if (typeof crossOriginIsolated === 'undefined' || !crossOriginIsolated) return 0;
    return (typeof PThread !== 'undefined' && PThread.unusedWorkers) ? PThread.unusedWorkers.length : 0;
  });
  return std::min(Wanted(), idle);
#else
  return Wanted();
#endif
}
#endif

std::string Describe(int _threads) {
  if (_threads <= 0) return "Workers: none (decoding between frames)";
  return "Workers: <color=cyan>" + std::to_string(_threads) + "</color> thread" + (_threads == 1 ? "" : "s");
}

}  // namespace

int WorkerThreads::ForDecoding() {
  const int threads = Count();
  Log::Info(Describe(threads));
  return threads;
}

}  // namespace engine
