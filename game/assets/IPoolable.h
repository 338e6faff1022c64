#pragma once
// Objects kept in a Pool may implement IPoolable (on any component of their root) to hear when they are
// spawned and despawned; spawn data is a record derived from IPoolableSpawnData.
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"

namespace game {

struct IPoolableSpawnData {
  virtual ~IPoolableSpawnData() = default;
};

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // Taken or created and parented; still inactive when it came from the queue.
  virtual engine::Task<> OnSpawn(std::shared_ptr<IPoolableSpawnData> _data) = 0;
  // Activated.
  virtual engine::Task<> OnPostSpawn(std::shared_ptr<IPoolableSpawnData> _data) = 0;
  // Back in the queue, still active.
  virtual engine::Task<> OnPreDespawn() = 0;
  // Deactivated.
  virtual engine::Task<> OnDespawn() = 0;

  // The first component of an object's root that implements the interface, or null.
  static IPoolable* Find(engine::GameObject* _object) {
    if (!_object) return nullptr;
    for (auto& c : _object->Components())
      if (auto* p = dynamic_cast<IPoolable*>(c.get())) return p;
    return nullptr;
  }
};

}  // namespace game
