#pragma once
// How many background threads the platform gives the decoding pool (WorkerPool::Shared).
//
// A desktop: half its cores, one to four. A browser: threads exist only in a page served with
// cross-origin isolation, and only in a build made for them; the page build here is single-threaded,
// so it answers 0 and the pool decodes on the main thread between frames.
namespace engine {

class WorkerThreads {
 public:
  static int ForDecoding();
};

}  // namespace engine
