#pragma once
// Event<Args...>: a list of handlers raised in subscription order. Subscribe returns a token for
// Unsubscribe. Handlers may subscribe or unsubscribe (themselves or others) while the event is raised:
// removals are marked and compacted afterwards, additions are heard from the next raise. A handler may
// even destroy the event (its owner): the raise then stops without touching it again.
//
// A handler that throws is logged (naming the object whose callback raised the event) and the other
// handlers are still called: nothing escapes a raise.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy takes the live handlers, never the state of a raise under way.
  Event(const Event& _other) : handlers(_other.Live()), nextId(_other.nextId) {}
  Event& operator=(const Event& _other) {
    if (this != &_other) Replace(_other.Live(), _other.nextId);
    return *this;
  }
  ~Event() {
    for (Raising* r = raising; r; r = r->Outer) r->Gone = true;
  }

  int Subscribe(Handler _h) {
    int id = nextId++;
    handlers.push_back({id, std::move(_h)});
    return id;
  }
  void Unsubscribe(int _id) {
    for (auto& h : handlers)
      if (h.Id == _id) {
        h.Id = 0;
        dirty = true;
      }
    if (!raising) Compact();
  }
  void Clear() {
    for (auto& h : handlers) h.Id = 0;
    dirty = true;
    if (!raising) Compact();
  }
  bool HasSubscribers() const {
    for (auto& h : handlers)
      if (h.Id != 0) return true;
    return false;
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& h : handlers) n += h.Id != 0;
    return n;
  }
  void Raise(Args... _args) {
    Raising frame{raising};
    raising = &frame;
    size_t n = handlers.size();
    for (size_t i = 0; i < n && i < handlers.size(); ++i) {
      if (handlers[i].Id == 0) continue;
      Handler h = handlers[i].Fn;  // a copy: the handler may unsubscribe itself while it runs
      Guard::Call([&] { h(_args...); }, [] { return "an event handler" + Guard::OnCurrent(); });
      if (frame.Gone) return;  // a handler destroyed this event
    }
    raising = frame.Outer;
    if (!raising) Compact();
  }

 private:
  struct Entry {
    int Id;
    Handler Fn;
  };
  // One raise under way, innermost first; the destructor tells each that the event is gone.
  struct Raising {
    Raising* Outer;
    bool Gone = false;
  };
  std::vector<Entry> Live() const {
    std::vector<Entry> live;
    for (const Entry& e : handlers)
      if (e.Id != 0) live.push_back(e);
    return live;
  }
  void Replace(std::vector<Entry> _handlers, int _nextId) {
    if (raising) {
      // The raise under way walks the old list to its end, then finds the new one.
      for (auto& h : handlers) h.Id = 0;
      for (auto& h : _handlers) handlers.push_back(std::move(h));
      dirty = true;
    } else {
      handlers = std::move(_handlers);
    }
    nextId = _nextId;
  }
  void Compact() {
    if (!dirty) return;
    std::erase_if(handlers, [](const Entry& e) { return e.Id == 0; });
    dirty = false;
  }
  std::vector<Entry> handlers;
  int nextId = 1;
  Raising* raising = nullptr;
  bool dirty = false;
};

}  // namespace engine
