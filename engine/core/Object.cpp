/*
 * Keeps the registry that turns an ObjectId into a live Object pointer. Construction takes a free
 * slot or appends one, destruction gives it back, and both advance the slot's generation, so
 * Lookup refuses ids of earlier occupants.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* Target = nullptr;
  uint32_t Generation = 0;
};

// Slot 0 is reserved so that a zeroed id never matches.
struct Registry {
  std::vector<Slot> Slots{Slot{}};
  std::vector<uint32_t> Free;
  size_t Live = 0;
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = Reg();
  uint32_t slot;
  if (!r.Free.empty()) {
    slot = r.Free.back();
    r.Free.pop_back();
  } else {
    slot = uint32_t(r.Slots.size());
    r.Slots.push_back({});
  }
  Slot& s = r.Slots[slot];
  if (++s.Generation == 0) s.Generation = 1;  // never hand out generation 0
  s.Target = this;
  id = {slot, s.Generation};
  ++r.Live;
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.Slots[id.Slot];
  s.Target = nullptr;
  // A slot's first object has generation 1, its destruction makes that 2 and the next occupant
  // gets 3, so an old id fails both before and after reuse.
  if (++s.Generation == 0) s.Generation = 1;
  r.Free.push_back(id.Slot);
  --r.Live;
}

Object* Object::Lookup(ObjectId _id) {
  if (_id.IsNone()) return nullptr;
  Registry& r = Reg();
  if (_id.Slot >= r.Slots.size()) return nullptr;
  const Slot& s = r.Slots[_id.Slot];
  return s.Generation == _id.Generation ? s.Target : nullptr;
}

size_t Object::LiveCount() { return Reg().Live; }

}  // namespace engine
