/*
 * Decides which components get Start, Update and LateUpdate, and calls them. BecameLive appends a
 * component to the lists its phase bits ask for and queues its Start; LeftLive empties its slots
 * again. A component stores its own slot numbers, with -1 for not listed, so leaving takes no
 * search. RunUpdate and RunLateUpdate walk these shared lists, and the compaction that follows
 * rewrites the slot numbers. Destroy listeners are separate and hear the keys passed to
 * NotifyDestroyed.
 */
#include "engine/core/ComponentSystem.h"

#include "engine/core/Activity.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct Listener {
  int Id;
  std::function<void(uint64_t)> Fn;
};

struct State {
  std::vector<Component*> Update;
  std::vector<Component*> Late;
  // Held as Ref, not as a plain pointer, because LeftLive does not take a component out of this
  // queue; RunStart checks for null instead.
  std::vector<Ref<Component>> StartQueue;
  std::vector<Ref<Component>> Starting;  // the batch being started, reused every frame
  std::vector<Listener> Listeners;
  int NextListener = 1;
  bool UpdateHoles = false, LateHoles = false;
  bool Walking = false;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

// Walks a list that may gain entries (appended) or lose them (nulled) while it is walked.
#define DAZZLE_WALK(list, holes, index, call, bit)                          \
  do {                                                                      \
    size_t n = list.size();                                                 \
    for (size_t i = 0; i < n && i < list.size(); ++i)                       \
      if (Component* c = list[i]) {                                         \
        Component::noopCaller = nullptr;                                    \
        c->Run<&Component::call>(#call);                                    \
        if (Component::noopCaller == c) {                                   \
          c->phases &= uint8_t(~bit);                                       \
          list[i] = nullptr;                                                \
          c->index = -1;                                                    \
          holes = true;                                                     \
        }                                                                   \
      }                                                                     \
    if (holes) {                                                            \
      size_t w = 0;                                                         \
      for (Component* c : list)                                             \
        if (c) {                                                            \
          c->index = int32_t(w);                                            \
          list[w++] = c;                                                    \
        }                                                                   \
      list.resize(w);                                                       \
      holes = false;                                                        \
    }                                                                       \
  } while (0)

void ComponentSystem::RunStart() {
  State& s = S();
  s.Starting.swap(s.StartQueue);  // components enabled by a Start start next frame
  for (auto& ref : s.Starting) {
    Component* c = ref.Get();
    // A component disabled before its turn is dropped here, and BecameLive queues it again later.
    // One switched on, off and on in a frame is queued twice; started skips the second entry.
    if (!c || c->started || !c->live) continue;
    c->started = true;
    c->Run<&Component::Start>("Start");
  }
  s.Starting.clear();
}

void ComponentSystem::RunUpdate() {
  State& s = S();
  // Entries added during the walk wait for the next one, since the length is read first. A
  // component whose call leaves noopCaller pointing at it loses its phase bit and slot, so
  // BecameLive will not list it again. When there are holes, [A, null, C] becomes [A, C] and C's
  // index goes from 2 to 1.
  DAZZLE_WALK(s.Update, s.UpdateHoles, updateIndex, Update, 1);
}

void ComponentSystem::RunLateUpdate() {
  State& s = S();
  DAZZLE_WALK(s.Late, s.LateHoles, lateIndex, LateUpdate, 2);
}

#undef DAZZLE_WALK

bool ComponentSystem::HasPendingStart() { return !S().StartQueue.empty(); }

void ComponentSystem::BecameLive(Component* _c) {
  State& s = S();
  Activity::MarkChanged();
  if ((_c->phases & 1) && _c->updateIndex < 0) {
    _c->updateIndex = int32_t(s.Update.size());
    s.Update.push_back(_c);
  }
  if ((_c->phases & 2) && _c->lateIndex < 0) {
    _c->lateIndex = int32_t(s.Late.size());
    s.Late.push_back(_c);
  }
  if (!_c->started) s.StartQueue.emplace_back(_c);
}

void ComponentSystem::LeftLive(Component* _c) {
  State& s = S();
  Activity::MarkChanged();
  if (_c->updateIndex >= 0) {
    // The slot is nulled, not erased: erasing would shift later entries under a walk in progress
    // and make their stored indexes wrong.
    s.Update[size_t(_c->updateIndex)] = nullptr;
    _c->updateIndex = -1;
    s.UpdateHoles = true;
  }
  if (_c->lateIndex >= 0) {
    s.Late[size_t(_c->lateIndex)] = nullptr;
    _c->lateIndex = -1;
    s.LateHoles = true;
  }
}

int ComponentSystem::AddDestroyListener(std::function<void(uint64_t)> _fn) {
  State& s = S();
  int id = s.NextListener++;
  s.Listeners.push_back({id, std::move(_fn)});
  return id;
}

void ComponentSystem::RemoveDestroyListener(int _id) {
  std::erase_if(S().Listeners, [&](const Listener& l) { return l.Id == _id; });
}

void ComponentSystem::NotifyDestroyed(uint64_t _key) {
  for (auto& l : S().Listeners) l.Fn(_key);
}

void ComponentSystem::Reset() {
  State& s = S();
  // Indexes go back to -1 before the lists are emptied, or a later LeftLive would write to a slot
  // that is gone. Destroy listeners stay subscribed.
  for (Component* c : s.Update)
    if (c) c->updateIndex = -1;
  for (Component* c : s.Late)
    if (c) c->lateIndex = -1;
  s.Update.clear();
  s.Late.clear();
  s.StartQueue.clear();
  s.UpdateHoles = s.LateHoles = false;
}

}  // namespace engine
