#pragma once
// A list of listeners that a control calls (a button's OnClick, a toggle's OnValueChanged).
//
// Listeners may add or remove listeners, or destroy the control, while the event runs: removals are
// marked and the list compacted once the outermost call returns, and listeners added during a call are
// first called next time. When a listener destroys the control (and this event with it), the call stops
// there without touching the event again. A listener added with an owner is dropped once that owner is
// destroyed, so a listener capturing a component never runs after the component is gone.
//
// A listener that throws is logged, naming the object the event was dispatched to (the button that was
// clicked), and the other listeners are still called: nothing escapes a call.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // A copy takes the listeners, never the state of a call under way.
  UiEvent(const UiEvent& _other) : entries(_other.Kept()), nextId(_other.nextId) {}
  UiEvent& operator=(const UiEvent& _other) {
    if (this == &_other) return *this;
    std::vector<Entry> kept = _other.Kept();
    RemoveAllListeners();
    for (Entry& e : kept) entries.push_back(std::move(e));
    nextId = _other.nextId;
    return *this;
  }
  ~UiEvent() {
    for (Call* c = calling; c; c = c->Outer) c->Gone = true;
  }

  // Returns an id for RemoveListener.
  int AddListener(Listener _fn) { return Add(ObjectId{}, false, std::move(_fn)); }
  int AddListener(const Object* _owner, Listener _fn) {
    return Add(_owner ? _owner->Id() : ObjectId{}, _owner != nullptr, std::move(_fn));
  }
  bool RemoveListener(int _id) {
    for (Entry& e : entries)
      if (e.Id == _id && !e.Removed) {
        Remove(e);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    for (Entry& e : entries)
      if (!e.Removed) Remove(e);
  }
  // Replaces every listener with this one.
  int SetListener(Listener _fn) {
    RemoveAllListeners();
    return AddListener(std::move(_fn));
  }
  int ListenerCount() const {
    int n = 0;
    for (const Entry& e : entries) n += e.Removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... _args) {
    Call call{calling};
    calling = &call;
    size_t n = entries.size();
    for (size_t i = 0; i < n && i < entries.size(); ++i) {
      if (entries[i].Removed) continue;
      if (entries[i].Owned && !Object::Lookup(entries[i].Owner)) {
        Remove(entries[i]);
        continue;
      }
      // A copy: the listener may add listeners and move the list.
      Listener fn = entries[i].Fn;
      Guard::Call([&] { fn(_args...); }, [] { return "a listener" + Guard::OnCurrent(); });
      if (call.Gone) return;  // the listener destroyed the control, and this event with it
    }
    calling = call.Outer;
    if (!calling && holes) Compact();
  }

 private:
  struct Entry {
    int Id;
    ObjectId Owner;
    bool Owned;
    bool Removed;
    Listener Fn;
  };
  // One call under way, innermost first; the destructor tells each that the event is gone.
  struct Call {
    Call* Outer;
    bool Gone = false;
  };
  std::vector<Entry> Kept() const {
    std::vector<Entry> kept;
    for (const Entry& e : entries)
      if (!e.Removed) kept.push_back(e);
    return kept;
  }
  int Add(ObjectId _owner, bool _owned, Listener _fn) {
    int id = nextId++;
    entries.push_back({id, _owner, _owned, false, std::move(_fn)});
    return id;
  }
  void Remove(Entry& _e) {
    _e.Removed = true;
    holes = true;
    if (!calling) Compact();
  }
  void Compact() {
    std::erase_if(entries, [](const Entry& _e) { return _e.Removed; });
    holes = false;
  }

  std::vector<Entry> entries;
  int nextId = 1;
  Call* calling = nullptr;
  bool holes = false;
};

}  // namespace engine
