#include "engine/platform/WorkerThreads.h"

#include <algorithm>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

int WorkerThreads::ForDecoding() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;
#elif defined(__EMSCRIPTEN__)
  // A threaded build still needs the page's isolation (SharedArrayBuffer) for its workers to start.
  if (!EM_ASM_INT({ return (typeof crossOriginIsolated !== 'undefined' && crossOriginIsolated) ? 1 : 0; })) return 0;
  return int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
#else
  return int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
#endif
}

}  // namespace engine
