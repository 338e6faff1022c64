#pragma once
// Pool: keeps inactive instances of one addressed template so that often-shown objects (sound-effect
// players, speech bubbles) are reused rather than made and destroyed. The pool's own object is the
// parking place of its inactive instances; live pools are registered by their reference's key.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/assets/IPoolable.h"

namespace game {

class Pool : public engine::Component {
 public:
  engine::AssetRef reference;

  // The registered pool for a reference, or null.
  static Pool* FindPoolByReference(const engine::AssetRef& _reference);

  // Takes the oldest parked instance (or makes a new one) under _parent; null once the pool is gone.
  engine::Task<engine::GameObject*> Spawn(engine::GameObject* _parent,
                                          std::shared_ptr<IPoolableSpawnData> _data = nullptr);
  // Parks an instance again (keeping its world placement).
  engine::Task<> Despawn(engine::GameObject* _item);

  bool IsRegistered() const { return registered; }
  size_t Parked() const { return pool.size(); }

  void Visit(engine::FieldVisitor& _v) override { _v.Field("reference", reference); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::map<std::string, engine::Ref<Pool>>& AllPools();
  std::deque<engine::Ref<engine::GameObject>> pool;
  bool registered = false;
};

}  // namespace game
