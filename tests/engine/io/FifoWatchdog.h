#pragma once
// FifoWatchdog: makes a FIFO at a path and guards the code that must not block on it.
//
// Opening a FIFO for reading waits until someone opens it for writing. A reader that regresses to
// a blocking open would hang the suite; instead, when the guarded code has not finished after
// PATIENCE, the watchdog keeps opening the FIFO's write end (which lets a waiting open() return, with
// end of file to read) and records that it had to. Tests assert !Fired(). The destructor releases any
// reader still waiting (a worker thread, say) and removes the FIFO.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testing_support {

class FifoWatchdog {
 public:
  static constexpr std::chrono::seconds PATIENCE{20};

  explicit FifoWatchdog(std::filesystem::path _fifo) : fifo(std::move(_fifo)) {
    made = ::mkfifo(fifo.c_str(), 0600) == 0;
    watcher = std::thread([this] { Watch(); });
  }
  ~FifoWatchdog() {
    {
      std::lock_guard lock(mutex);
      done = true;
    }
    wake.notify_all();
    watcher.join();
    ReleaseReaders();
    std::filesystem::remove(fifo);
  }
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;

  bool Made() const { return made; }
  // True when a reader had to be let go: the code under test blocked on the FIFO.
  bool Fired() const {
    std::lock_guard lock(mutex);
    return fired;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex);
    if (wake.wait_for(lock, PATIENCE, [this] { return done; })) return;
    fired = true;
    while (!done) {
      lock.unlock();
      ReleaseReaders();
      lock.lock();
      wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return done; });
    }
  }
  // Succeeds only while someone has the read end open or waits to; otherwise ENXIO, which is fine.
  void ReleaseReaders() const {
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }

  std::filesystem::path fifo;
  bool made = false;
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool done = false;
  bool fired = false;
  std::thread watcher;
};

}  // namespace testing_support
