#pragma once
// An event like engine::Event (Subscribe returns a token for Unsubscribe), but safe to subscribe to and
// unsubscribe from on any thread, which the consent event promises its subscribers. Handlers may
// subscribe or unsubscribe (themselves included) while it is raised: a raise walks a snapshot.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace game {

template <class... Args>
class DataEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for Unsubscribe.
  int Subscribe(Handler _handler) {
    std::lock_guard lock(mutex);
    int id = nextId++;
    handlers.push_back({id, std::make_shared<Handler>(std::move(_handler))});
    return id;
  }

  void Unsubscribe(int _id) {
    std::lock_guard lock(mutex);
    std::erase_if(handlers, [&](const Entry& _e) { return _e.Id == _id; });
  }

  bool HasSubscribers() const {
    std::lock_guard lock(mutex);
    return !handlers.empty();
  }

  void Raise(Args... _args) const {
    std::vector<Entry> snapshot;
    {
      std::lock_guard lock(mutex);
      snapshot = handlers;
    }
    for (const Entry& e : snapshot) (*e.Fn)(_args...);
  }

  void Clear() {
    std::lock_guard lock(mutex);
    handlers.clear();
  }

 private:
  struct Entry {
    int Id;
    std::shared_ptr<Handler> Fn;  // shared so a snapshot keeps a removed handler alive while it runs
  };
  mutable std::mutex mutex;
  std::vector<Entry> handlers;
  int nextId = 1;
};

}  // namespace game
