/*
 * Tests the pool that lends out instances of one template and takes them back for reuse. The
 * fixture writes two templates, one plain and one with a component that notes each pooling step in
 * a journal, and its helpers run the pool's tasks to their end. The tests follow an object through
 * spawn, despawn and spawn again, looking at order, placement and active state, then at pools that
 * share a key or are destroyed.
 */
#include "game/assets/Pool.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/core/ComponentRegistry.h"

using engine::GameObject;
using engine::Task;

namespace {

// Shared by all Bubble components and by the tests. It outlives a single test, so the fixture
// empties it during set-up.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Bubble : public engine::Component, public game::IPoolable {
 public:
  Task<> OnSpawn(std::shared_ptr<game::IPoolableSpawnData>) override {
    // The active flag is noted along with the step, because whether the object is already showing
    // at that moment is part of what is tested.
    Journal().push_back(std::string("spawn active=") + (Owner()->ActiveSelf() ? "1" : "0"));
    co_return;
  }
  Task<> OnPostSpawn(std::shared_ptr<game::IPoolableSpawnData>) override {
    Journal().push_back(std::string("post active=") + (Owner()->ActiveSelf() ? "1" : "0"));
    co_return;
  }
  Task<> OnPreDespawn() override {
    Journal().push_back("pre");
    co_return;
  }
  Task<> OnDespawn() override {
    Journal().push_back(std::string("despawn active=") + (Owner()->ActiveSelf() ? "1" : "0"));
    co_return;
  }
};

class PoolTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::ComponentRegistry::Register<Bubble>("TestBubble");
    engine::ComponentRegistry::Register<game::Pool>("Pool");
    Write("Player.xml", "<Template><Object name=\"Player\"/></Template>");
    Write("Bubble.xml", "<Template><Object name=\"Bubble\"><TestBubble/></Object></Template>");
    AddAsset("Player", "Template", "Player.xml");
    AddAsset("Bubble", "Template", "Bubble.xml");
    Start();
    Journal().clear();
  }
  game::Pool* MakePool(const std::string& _name, const std::string& _address) {
    GameObject* o = GameObject::Create(_name);
    // The object stays inactive until the address is set, so the pool wakes with its key in place
    // and can register under it.
    o->SetActive(false);
    auto* p = o->AddComponent<game::Pool>();
    p->reference.Address = _address;
    o->SetActive(true);
    return p;
  }
  GameObject* Spawn(game::Pool* _pool, GameObject* _parent) {
    auto t = _pool->Spawn(_parent);
    Finish(t);
    return t.Result();
  }
  void Despawn(game::Pool* _pool, GameObject* _item) {
    auto t = _pool->Despawn(_item);
    Finish(t);
  }
};

TEST_F(PoolTest, ReusesTheFirstInstanceDespawned) {
  game::Pool* pool = MakePool("Players", "Player");
  EXPECT_EQ(game::Pool::FindPoolByReference({"Player"}), pool);
  EXPECT_EQ(game::Pool::FindPoolByReference({"Nobody"}), nullptr);
  GameObject* parent = GameObject::Create("Parent");
  GameObject* a = Spawn(pool, parent);
  GameObject* b = Spawn(pool, parent);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b) << "an empty queue makes new instances";
  // b goes back before a, although a was made first, so getting b next shows that the queue
  // follows the order of despawning.
  Despawn(pool, b);
  Despawn(pool, a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), pool->Owner()) << "parked under the pool";
  EXPECT_EQ(Spawn(pool, parent), b) << "first despawned, first reused";
  EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(PoolTest, ParkingKeepsWorldPlacementAndSpawningKeepsLocalValues) {
  game::Pool* pool = MakePool("Players", "Player");
  pool->Owner()->Transform()->SetAnchoredPosition({100, 0});
  GameObject* parent = GameObject::Create("Parent");
  parent->Transform()->SetAnchoredPosition({-50, 20});
  GameObject* item = Spawn(pool, parent);
  item->Transform()->SetAnchoredPosition({5, 5});
  engine::Vector2 world = item->Transform()->WorldPosition();
  Despawn(pool, item);
  EXPECT_NEAR(item->Transform()->WorldPosition().x, world.x, 1e-3);
  // The item's world place is (-50 + 5, 20 + 5) = (-45, 25). Under the pool at (100, 0), that
  // becomes (-145, 25) locally.
  engine::Vector2 parkedLocal = item->Transform()->AnchoredPosition();
  GameObject* other = GameObject::Create("Other");
  Spawn(pool, other);
  EXPECT_EQ(item->Parent(), other);
  // On spawning, the local values are kept instead, so the item sits at x = -145 under its new
  // parent and its world place may change.
  EXPECT_NEAR(item->Transform()->AnchoredPosition().x, parkedLocal.x, 1e-3);
}

TEST_F(PoolTest, PoolableHearsEachStepInOrder) {
  game::Pool* pool = MakePool("Bubbles", "Bubble");
  GameObject* parent = GameObject::Create("Parent");
  GameObject* b = Spawn(pool, parent);
  Despawn(pool, b);
  Spawn(pool, parent);
  // A new instance is already active when OnSpawn runs, while a reused one is still inactive and
  // is switched on before OnPostSpawn. Code in OnSpawn cannot count on either state. OnDespawn
  // comes after the object has been switched off.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"spawn active=1", "post active=1", "pre", "despawn active=0",
                                                 "spawn active=0", "post active=1"}));
}

TEST_F(PoolTest, DuplicateKeysAreRefusedAndDestroyedPoolsDoNothing) {
  engine::LogCapture log;
  game::Pool* first = MakePool("First", "Player");
  game::Pool* second = MakePool("Second", "Player");
  EXPECT_FALSE(second->IsRegistered());
  EXPECT_TRUE(log.Contains("The reference for pool Second is already in use by another pool First"));
  GameObject::DestroyImmediate(second->Owner());
  // The second pool never owned the key, so its destruction must not take away the entry that
  // belongs to the first.
  EXPECT_EQ(game::Pool::FindPoolByReference({"Player"}), first) << "destroying the duplicate leaves the registry";
  GameObject* parent = GameObject::Create("Parent");
  GameObject* item = Spawn(first, parent);
  Despawn(first, item);
  // A Ref turns false once its object is destroyed, whereas the plain pointer item would dangle
  // and could not be tested.
  engine::Ref<GameObject> parked(item);
  GameObject::DestroyImmediate(first->Owner());
  EXPECT_FALSE(parked) << "parked instances go with their pool";
  EXPECT_EQ(game::Pool::FindPoolByReference({"Player"}), nullptr);
}

// The pool dies while a new instance is being made: the spawn completes with no object, not a failure.
TEST_F(PoolTest, PoolDestroyedDuringASpawnCompletesWithNoObject) {
  game::Pool* pool = MakePool("Players", "Player");
  GameObject* parent = GameObject::Create("Parent");
  // Not run to its end here, so that the pool can be destroyed while the spawn is still waiting
  // for the template.
  auto spawn = pool->Spawn(parent);
  ASSERT_FALSE(spawn.IsDone()) << "the template is read on a worker";
  GameObject::DestroyImmediate(pool->Owner());
  Finish(spawn);
  EXPECT_FALSE(spawn.IsFailed());
  // Callers must therefore expect a null object even from a spawn that did not fail.
  EXPECT_EQ(spawn.Result(), nullptr);
}

}  // namespace
