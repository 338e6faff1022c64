#pragma once
// Event<Args...>: a list of handlers raised in subscription order. Subscribe returns a token for
// Unsubscribe. Handlers may subscribe or unsubscribe (themselves or others) while the event is raised:
// removals are marked and compacted afterwards, additions are heard from the next raise.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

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
    if (depth == 0) Compact();
  }
  void Clear() {
    for (auto& h : handlers) h.Id = 0;
    dirty = true;
    if (depth == 0) Compact();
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
    ++depth;
    size_t n = handlers.size();
    for (size_t i = 0; i < n; ++i) {
      if (handlers[i].Id == 0) continue;
      Handler h = handlers[i].Fn;  // a copy: the handler may unsubscribe itself while it runs
      h(_args...);
    }
    if (--depth == 0) Compact();
  }

 private:
  struct Entry {
    int Id;
    Handler Fn;
  };
  void Compact() {
    if (!dirty) return;
    std::erase_if(handlers, [](const Entry& e) { return e.Id == 0; });
    dirty = false;
  }
  std::vector<Entry> handlers;
  int nextId = 1;
  int depth = 0;
  bool dirty = false;
};

}  // namespace engine
