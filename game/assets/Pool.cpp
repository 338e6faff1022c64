#include "game/assets/Pool.h"

#include "engine/assets/Assets.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/Extensions.h"

namespace game {

std::map<std::string, engine::Ref<Pool>>& Pool::AllPools() {
  static std::map<std::string, engine::Ref<Pool>> pools;
  return pools;
}

Pool* Pool::FindPoolByReference(const engine::AssetRef& _reference) {
  auto it = AllPools().find(_reference.RuntimeKey());
  return it == AllPools().end() ? nullptr : it->second.Get();
}

void Pool::Awake() {
  auto& pools = AllPools();
  auto it = pools.find(reference.RuntimeKey());
  if (it != pools.end() && it->second) {
    engine::Log::Error("The reference for pool " + Extensions::Color(Name(), "cyan") + " is already in use by another pool " +
                       Extensions::Color(it->second->Name(), "cyan"));
    return;
  }
  pools[reference.RuntimeKey()] = engine::Ref<Pool>(this);
  registered = true;
}

void Pool::OnDestroy() {
  if (!registered) return;  // an unregistered duplicate leaves the registry alone
  for (auto& parked : pool)
    if (engine::GameObject* o = parked.Get()) engine::Assets::ReleaseInstance(o);
  pool.clear();
  AllPools().erase(reference.RuntimeKey());
}

engine::Task<engine::GameObject*> Pool::Spawn(engine::GameObject* _parent, std::shared_ptr<IPoolableSpawnData> _data) {
  if (!registered) co_return nullptr;
  engine::GameObject* item = nullptr;
  while (!pool.empty() && !item) {
    item = pool.front().Get();  // an instance destroyed elsewhere is skipped
    pool.pop_front();
  }
  if (item) {
    item->SetParent(_parent, false);
  } else {
    std::string address = reference.Address;
    item = co_await engine::WhileAlive(this, engine::Assets::InstantiateAsync(address, _parent));
  }
  // From here on only the item is touched, through its handle: the pool may go while the item's own
  // notifications run.
  engine::Ref<engine::GameObject> handle(item);
  if (IPoolable* p = IPoolable::Find(item)) co_await p->OnSpawn(_data);
  if (!handle) co_return nullptr;
  handle->SetActive(true);
  if (IPoolable* p = IPoolable::Find(handle.Get())) co_await p->OnPostSpawn(_data);
  co_return handle.Get();
}

engine::Task<> Pool::Despawn(engine::GameObject* _item) {
  // After the first wait only the item is touched: a pool that dies takes its parked items with it, so
  // the handle check covers both.
  if (!registered || !_item) co_return;
  engine::Ref<engine::GameObject> item(_item);
  _item->SetParent(Owner(), true);
  pool.push_back(item);
  if (IPoolable* p = IPoolable::Find(_item)) co_await p->OnPreDespawn();
  if (!item) co_return;
  item->SetActive(false);
  if (IPoolable* p = IPoolable::Find(item.Get())) co_await p->OnDespawn();
}

}  // namespace game
