/*
 * Runs the awake and start points of a GameScene and checks the order in which registered work is
 * carried out. A point first runs the controller's own operation, then its items one after
 * another, each waiting for the one before, and empties the list once all have succeeded. The
 * lists are static and shared by all scenes, so they are cleared around each test. Controllers and
 * items write to a common journal, and the tests compare it with the expected sequence.
 */
#include "game/core/GameScene.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../../engine/core/CoreFixture.h"
#include "engine/Engine.h"
#include "engine/async/Async.h"

using engine::Task;
using game::GameScene;
using engine::GameObject;

namespace {

// Reached through a function because the controller and the items have no link to the running
// test; SetUp empties it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Controller : public GameScene {
 protected:
  Task<> AwakePoint() override {
    Journal().push_back("controller awake");
    // The pause leaves a gap in which an item could start too early; the journal would then show
    // it before the controller is done.
    co_await engine::NextFrame();
    Journal().push_back("controller awake done");
  }
};

class GameSceneTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    engine::TaskScheduler::Reset();
    engine::Engine::InstallSystems();
    GameScene::ClearAllWork();
    Journal().clear();
  }
  void TearDown() override {
    GameScene::ClearAllWork();
    engine::TaskScheduler::Reset();
    CoreFixture::TearDown();
  }
  static GameScene::Work Item(std::string _name, int _frames = 1) {
    // The lambda is no coroutine itself: it passes its captures by value to RunItem, whose frame
    // keeps its own copies. As a coroutine it would read them from the lambda object after each
    // wait, when that may be gone.
    return [_name, _frames]() -> Task<> { return RunItem(_name, _frames); };
  }
  static Task<> RunItem(std::string _name, int _frames) {
    Journal().push_back(_name + " begins");
    for (int i = 0; i < _frames; ++i) co_await engine::NextFrame();
    Journal().push_back(_name + " ends");
  }
};

TEST_F(GameSceneTest, ItemsRunInOrderOneAtATimeAndOnlyOnce) {
  GameObject* o = GameObject::Create("Scene");
  auto* c = o->AddComponent<Controller>();
  EXPECT_EQ(GameScene::ActiveScene(), c);
  GameScene::RegisterAwakeWork(Item("first", 2));
  GameScene::RegisterAwakeWork(Item("second"));
  GameScene::RegisterAwakeWork(Item("second"));  // twice: runs twice
  auto t = c->_AwakePoint();
  // Five waits are needed, one for the controller, two for first and one for each second, so ten
  // frames are ample.
  Frames(10);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"controller awake", "controller awake done", "first begins",
                                                 "first ends", "second begins", "second ends", "second begins",
                                                 "second ends"}));
  EXPECT_TRUE(GameScene::OnAwakePoint().empty());
  Journal().clear();
  // The first run emptied the list, so only the controller's own operation is repeated.
  auto again = c->_AwakePoint();
  Frames(3);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"controller awake", "controller awake done"}));
}

TEST_F(GameSceneTest, EmptyPointCompletesWithTheBaseOperationAtOnce) {
  GameObject* o = GameObject::Create("Scene");
  auto* c = o->AddComponent<GameScene>();
  auto t = c->_StartPoint();
  EXPECT_TRUE(t.IsDone());
  o->SetActive(false);
  EXPECT_EQ(GameScene::ActiveScene(), nullptr) << "disabling the controller clears the active scene";
}

TEST_F(GameSceneTest, AFailingItemStopsThePointAndKeepsTheList) {
  GameObject* o = GameObject::Create("Scene");
  auto* c = o->AddComponent<GameScene>();
  GameScene::RegisterStartWork(Item("ok", 0));
  // Without a co_await or co_return this is a plain function, so it throws when called and no task
  // comes back. The point has to turn that into its own failure too.
  GameScene::RegisterStartWork([]() -> Task<> { throw std::runtime_error("broken item"); });
  GameScene::RegisterStartWork(Item("never", 0));
  auto t = c->_StartPoint();
  ASSERT_TRUE(t.IsFailed());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"ok begins", "ok ends"}));
  // All three stay listed, including the one that had already run.
  EXPECT_EQ(GameScene::OnStartPoint().size(), 3u);
}

TEST_F(GameSceneTest, AnItemMayRegisterWorkForAnotherPoint) {
  GameObject* o = GameObject::Create("Scene");
  auto* c = o->AddComponent<GameScene>();
  GameScene::RegisterAwakeWork([]() -> Task<> {
    GameScene::RegisterStartWork(Item("layer start", 0));
    co_return;
  });
  // The awake point has to run first, since its item adds the work that the start point then
  // finds. Nothing here waits, so both finish without a frame.
  auto a = c->_AwakePoint();
  auto s = c->_StartPoint();
  EXPECT_TRUE(a.IsDone() && s.IsDone());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"layer start begins", "layer start ends"}));
}

}  // namespace
