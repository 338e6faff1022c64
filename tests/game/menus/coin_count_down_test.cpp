/*
 * Checks the arithmetic of a coin count on its own, then the coroutine that plays it over frames.
 * Advance takes elapsed seconds and returns the whole coins removed, Value gives those left and
 * Done ends the loop; the speed follows from the starting amount, so that any positive amount
 * lasts about 2 s. Run reports the coins left through a callback, keeps the caller's input block
 * set and stops if its owner is destroyed.
 */
#include "game/menus/CoinCountDown.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "../GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"

using game::CoinCountDown;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Frames of FRAME seconds until the count ends, with the value shown after each frame.
std::vector<int> Shown(int _start, int _maxFrames = 1000) {
  CoinCountDown count(_start);
  std::vector<int> shown;
  // The frame limit ends the loop even if the count never finishes. A count that is done from the
  // start gives an empty list.
  while (!count.Done() && int(shown.size()) < _maxFrames) {
    count.Advance(FRAME);
    shown.push_back(count.Value());
  }
  return shown;
}

TEST(CoinCountDownTest, EveryAmountTakesAboutTwoSecondsAndCountsEveryCoin) {
  struct Case {
    int Start;
    int Frames;  // frames of 1/60 s until the value reaches 0
  };
  for (Case c : {Case{1, 120}, Case{2, 120}, Case{7, 120}, Case{100, 120}, Case{1000, 120}, Case{INT_MAX, 120}}) {
    SCOPED_TRACE(c.Start);
    CoinCountDown count(c.Start);
    // Wider than int, so that adding up the coins of the INT_MAX case cannot overflow, even if too
    // many were taken off.
    long long counted = 0;
    int frames = 0;
    while (!count.Done() && frames < 1000) {
      int n = count.Advance(FRAME);
      EXPECT_GE(n, 0);
      counted += n;
      ++frames;
      EXPECT_EQ(counted + count.Value(), c.Start) << "the coins taken off and those left always add up";
    }
    // One frame of slack, since 120 additions of 1/60 may round to just under or just over 2 s.
    EXPECT_NEAR(frames, c.Frames, 1);
    EXPECT_EQ(counted, c.Start);
  }
}

TEST(CoinCountDownTest, OneCoinShowsOneUntilTheRollingSumReachesACoin) {
  std::vector<int> shown = Shown(1);
  ASSERT_NEAR(shown.size(), 120u, 1);
  // The last entry is left out because it is the frame that reaches 0. Writing i + 1 on the left
  // avoids subtracting from an unsigned size.
  for (size_t i = 0; i + 1 < shown.size(); ++i) ASSERT_EQ(shown[i], 1) << "after frame " << i + 1;
  EXPECT_EQ(shown.back(), 0);
}

TEST(CoinCountDownTest, NothingToCountHasNoFrames) {
  // A negative start also counts as done and keeps its value: -5 stays -5 and is not raised to 0.
  for (int start : {0, -5}) {
    CoinCountDown count(start);
    EXPECT_TRUE(count.Done()) << start;
    EXPECT_EQ(count.Advance(FRAME), 0) << start;
    EXPECT_EQ(count.Value(), start) << start;
  }
}

TEST(CoinCountDownTest, ALongFrameTakesOffNoMoreThanIsLeft) {
  CoinCountDown count(10);
  // 10 coins in 2 s are 5 a second, so half a second gives 2.5 and only the 2 whole coins come
  // off. A minute would then give 300, but just 8 are left.
  EXPECT_EQ(count.Advance(0.5), 2);
  EXPECT_EQ(count.Advance(60), 8) << "a stall of a minute ends the count, nothing below zero";
  EXPECT_TRUE(count.Done());
  EXPECT_EQ(count.Advance(1), 0);
}

TEST(CoinCountDownTest, BalanceChangesStayWithinInt) {
  struct Case {
    int Balance, Change, Result;
  };
  // Sums beyond either end of int stop at that end, while 0 - 7 gives -7, so zero is no lower
  // limit.
  for (Case c : {Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX, 100, INT_MAX}, Case{INT_MAX, -3, INT_MAX - 3},
                 Case{1000, 25, 1025}, Case{INT_MIN, -1, INT_MIN}, Case{0, -7, -7}})
    EXPECT_EQ(CoinCountDown::ChangedBalance(c.Balance, c.Change), c.Result) << c.Balance << " + " << c.Change;
}

// ---- the per-frame loop ----

class CoinCountDownRunTest : public GameFixture {
 protected:
  // Both sets of components are registered before the scene is parsed, because its text uses
  // GameManager and Image.
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterRenderComponents();
    game::RegisterGameComponents();
    Start();
    engine::SceneDocument::Parse(R"(<Scene><Object name="Managers">
        <GameManager clickBlocker="Managers/Blocker"/><Object name="Blocker" active="false"><Image/></Object>
        <Object name="Owner"/></Object></Scene>)", "main.xml")
        ->InstantiateInto(engine::SceneManager::MainScene());
    owner = engine::SceneManager::MainScene()->Find("Managers/Owner");
    ASSERT_NE(owner, nullptr);
  }
  void TearDown() override {
    // The switch is static and outlives the scene, so a test that failed halfway would otherwise
    // leave keys blocked for the next.
    game::GameManager::BlockKeys = false;
    GameFixture::TearDown();
  }
  static bool Blocked() { return game::GameManager::BlockKeys && game::GameManager::ClicksBlocked(); }
  static void Lift() {
    game::GameManager::BlockKeys = false;
    game::GameManager::SetBlockClicks(false);
  }

  // The block lives in this coroutine and is released when it ends. _remaining is held by
  // reference, so each test declares its list before the task and the list outlives it.
  engine::Task<> Count(int _start, std::vector<int>& _remaining) {
    game::InputBlock block;
    co_await CoinCountDown::Run(owner, block, _start, [&_remaining](int, int _left) { _remaining.push_back(_left); });
  }

  engine::GameObject* owner = nullptr;
};

TEST_F(CoinCountDownRunTest, BlocksAreSetAgainOnEveryCountingFrameAndLiftedAtTheEnd) {
  std::vector<int> remaining;
  auto task = Count(3, remaining);
  // The check comes before Lift, so from the second pass on it holds only if the frame in between
  // set both switches again.
  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_TRUE(Blocked()) << "frame " << frame;
    Lift();  // another flow ending meanwhile writes the switches off
    Frames(1);
  }
  ASSERT_FALSE(task.IsDone());
  // 60 + 70 = 130 frames, just past the 120 the count needs.
  Frames(70);
  ASSERT_TRUE(task.IsDone());
  EXPECT_FALSE(task.IsFailed());
  // One entry a coin, not one a frame: three coins fall about 40 frames apart.
  EXPECT_EQ(remaining, (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(Blocked()) << "the caller's block is released on the way out";
}

TEST_F(CoinCountDownRunTest, TheCountStopsWhenItsOwnerDies) {
  std::vector<int> remaining;
  auto task = Count(1000, remaining);
  // Half a second, a quarter of the count, so steps have been reported and many remain.
  Frames(30);
  size_t steps = remaining.size();
  ASSERT_GT(steps, 0u);
  engine::GameObject::DestroyImmediate(owner);
  Frames(200);
  ASSERT_TRUE(task.IsDone());
  EXPECT_FALSE(task.IsFailed()) << "a dead owner is a normal end";
  EXPECT_EQ(remaining.size(), steps) << "no step after the owner died";
  EXPECT_FALSE(Blocked());
}

}  // namespace
