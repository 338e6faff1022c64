#pragma once
// Object identity and generational handles.
//
// Every GameObject and Component is an Object with a slot in one registry. A handle stores the slot and
// the generation it saw; once the object is destroyed the slot's generation moves on and the handle reads
// as none. Code that keeps an object across a wait (a task, a tween, an event) keeps a handle, never a
// raw pointer.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t Slot = 0;
  uint32_t Generation = 0;  // 0 is never issued: a default id is "none"
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr uint64_t Key() const { return (uint64_t(Generation) << 32) | Slot; }
  constexpr bool IsNone() const { return Generation == 0; }
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id; }
  // Tween targets and other keyed registries use this.
  uint64_t Key() const { return id.Key(); }

  // The live object for an id, or nullptr when it was destroyed (or never existed).
  static Object* Lookup(ObjectId _id);
  static size_t LiveCount();

 protected:
  Object();

 private:
  ObjectId id;
};

// A typed handle. Construct it from a live object; Get() gives nullptr once that object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* _target) : id(_target ? static_cast<const Object*>(_target)->Id() : ObjectId{}) {}

  T* Get() const { return static_cast<T*>(Object::Lookup(id)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNone() const { return Get() == nullptr; }
  ObjectId Id() const { return id; }
  void Reset() { id = {}; }
  bool operator==(const Ref& _o) const { return id == _o.id; }

 private:
  ObjectId id;
};

}  // namespace engine
