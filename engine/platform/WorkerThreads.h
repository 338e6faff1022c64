#pragma once
// How many background threads the platform gives the decoding pool (WorkerPool::Shared).
//
// A desktop: half its cores, one to four. A browser: threads exist only in a page served with
// cross-origin isolation, and only in the build made for them (dazzle-mt, loaded by web/shell.js when the
// page is isolated). There a thread can start at once only on a worker the page loaded before the game
// began (the link's PTHREAD_POOL_SIZE, cmake/Web.cmake): one made later starts only after the main
// thread hands control back to the browser, so a job the main thread waits for would wait for ever. The
// answer is therefore never more than the idle workers there are. The single-threaded page answers 0 and
// the pool decodes on the main thread between frames.
namespace engine {

class WorkerThreads {
 public:
  // The count; it also says it in the log ("Workers: 4 threads", "Workers: none (decoding between
  // frames)"), as the pool asks once, at its start.
  static int ForDecoding();
};

}  // namespace engine
