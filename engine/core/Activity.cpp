/*
 * Works out how long the frame loop may rest and provides the wait that a worker can cut short.
 * Marks and requests are plain flags for the main thread, while Wake and WaitForWake share a flag
 * under a mutex.
 */
#include "engine/core/Activity.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/core/ComponentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

struct Waking {
  std::mutex Mutex;
  std::condition_variable Signal;
  bool Pending = false;
  std::atomic<void (*)()> Hook{nullptr};
};

Waking& W() {
  static Waking w;
  return w;
}

std::vector<Activity::Source>& Sources() {
  static std::vector<Activity::Source> sources;
  return sources;
}

}  // namespace

void Activity::AddSource(Source _source) {
  auto& list = Sources();
  if (_source && std::find(list.begin(), list.end(), _source) == list.end()) list.push_back(_source);
}

double Activity::NextFrameIn() {
  if (changed || settle || requested) return 0;
  // Work the frame loop itself carries out at the start or end of a frame.
  if (SceneManager::HasPending() || GameObject::HasPendingDestroy() || ComponentSystem::HasPendingStart()) return 0;
  // The nearest need wins: a request in 2 seconds and a source answering 0.5 give 0.5.
  double in = requestedIn;
  for (Source s : Sources()) {
    in = std::min(in, s());
    if (in <= 0) return 0;
  }
  return in;
}

// Requests last one frame, so a poll must ask again during each frame.
void Activity::BeginFrame() {
  requested = false;
  requestedIn = NEVER;
}

// BeginDraw may already have cleared changed, so settle carries the change over to allow one more
// frame.
void Activity::EndFrame() {
  settle = changedInFrame;
  changedInFrame = false;
}

void Activity::Wake() {
  Waking& w = W();
  {
    std::lock_guard lock(w.Mutex);
    w.Pending = true;
  }
  w.Signal.notify_all();
  // Called after the lock is released, on the waking thread.
  if (auto hook = w.Hook.load()) hook();
}

void Activity::SetWakeHook(void (*_hook)()) { W().Hook.store(_hook); }

bool Activity::WaitForWake(double _seconds) {
  Waking& w = W();
  std::unique_lock lock(w.Mutex);
  if (_seconds > 0 && !w.Pending) {
    // The cap turns NEVER into a finite deadline; after an hour the wait returns false.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::min(_seconds, 3600.0));
    w.Signal.wait_until(lock, until, [&w] { return w.Pending; });
  }
  bool woken = w.Pending;
  w.Pending = false;
  return woken;
}

void Activity::Reset() {
  changed = true;
  redrawAll = true;
  changedInFrame = false;
  frameDraws = false;
  frameRedrawsAll = false;
  settle = false;
  requested = false;
  requestedIn = NEVER;
  std::lock_guard lock(W().Mutex);
  W().Pending = false;
}

}  // namespace engine
