/*
 * Exercises InputBlock, a guard object that blocks keys and clicks while a flow runs and lifts the
 * block when it is released or destroyed. The block is a pair of plain switches in GameManager
 * shared by all guards, so the last guard to write decides, and there is no count of open guards.
 * The tests use guards directly and inside coroutines that fail or lose their object, where only
 * the destructor can lift the block.
 */
#include "game/core/InputBlock.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../GameFixture.h"
#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"

using engine::Task;
using game::GameManager;
using game::InputBlock;

namespace {

class InputBlockTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterRenderComponents();
    game::RegisterGameComponents();
    Start();
    engine::SceneDocument::Parse(R"(<Scene><Object name="Managers">
        <GameManager clickBlocker="Managers/Blocker"/><Object name="Blocker"><Image/></Object>
        <Object name="Owner"/></Object></Scene>)", "main.xml")
        ->InstantiateInto(engine::SceneManager::MainScene());
  }
  void TearDown() override {
    // A static switch outlives the scene, so it is put back for the tests that follow.
    GameManager::BlockKeys = false;
    GameFixture::TearDown();
  }
  static bool Blocked() {
    EXPECT_EQ(GameManager::BlockKeys, GameManager::ClicksBlocked()) << "the two switches move together";
    return GameManager::BlockKeys;
  }
};

TEST_F(InputBlockTest, AGuardBlocksUntilItGoesAndTheLastWriterWins) {
  {
    InputBlock block;
    EXPECT_TRUE(Blocked());
  }
  EXPECT_FALSE(Blocked()) << "lifted when the guard goes";

  // A flow awaiting a nested one: the nested release lifts (plain switches, not counters), the outer
  // flow writes again.
  InputBlock outer;
  // Held by pointer so that it can be destroyed while outer is still in scope.
  auto nested = std::make_unique<InputBlock>();
  nested.reset();
  EXPECT_FALSE(Blocked());
  outer.Renew();
  EXPECT_TRUE(Blocked());

  // A flow that handed the game back early cannot lift a later flow's block, neither by writing again
  // nor when it goes.
  outer.Release();
  EXPECT_FALSE(Blocked());
  InputBlock later;
  outer.Renew();
  outer.Release();
  EXPECT_TRUE(Blocked()) << "a released guard wrote again";
  {
    // From here moved owns the block. The emptied later lives on to the end of the test and must
    // not lift anything when it goes.
    InputBlock moved = std::move(later);
    EXPECT_TRUE(Blocked()) << "moving a guard is not a release";
  }
  EXPECT_FALSE(Blocked()) << "the guard it moved into lifts it";
}

// The task runs at once up to its first wait, so the block is visible before any frame. The
// exception then destroys the guard as it leaves.
Task<> FailsAfterAFrame() {
  InputBlock block;
  co_await engine::NextFrame();
  throw std::runtime_error("the flow failed");
}

Task<> WaitsOn(engine::GameObject* _owner) {
  InputBlock block;
  // When the owner dies this wait ends the whole flow without a failure; the line after it must
  // not run, but the guard is still destroyed.
  co_await engine::WhileAlive(_owner, engine::Delay(1));
  ADD_FAILURE() << "went on after its object died";
}

TEST_F(InputBlockTest, AFlowThatFailsOrWhoseObjectDiesStillLiftsItsBlock) {
  auto failing = FailsAfterAFrame();
  EXPECT_TRUE(Blocked());
  Frames(2);
  ASSERT_TRUE(failing.IsFailed());
  EXPECT_FALSE(Blocked());

  engine::GameObject* owner = engine::SceneManager::Find("Managers/Owner");
  auto waiting = WaitsOn(owner);
  EXPECT_TRUE(Blocked());
  engine::GameObject::DestroyImmediate(owner);
  // About 1.17 s at 60 frames a second, longer than the one-second delay, so a flow that wrongly
  // survived would reach its ADD_FAILURE.
  Frames(70);
  ASSERT_TRUE(waiting.IsDone());
  EXPECT_FALSE(waiting.IsFailed());
  EXPECT_FALSE(Blocked());
}

}  // namespace
