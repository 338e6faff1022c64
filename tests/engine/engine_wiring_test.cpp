// The engine's modules wired into the frame loop work together: a tween on an object dies with it, and
// tasks resume in the frame's task phase.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/Engine.h"
#include "engine/async/Async.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace {

class EngineWiringTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    engine::TweenManager::Reset();
    engine::TaskScheduler::Reset();
    engine::Engine::InstallSystems();
  }
  void TearDown() override {
    engine::TweenManager::Reset();
    engine::TaskScheduler::Reset();
    CoreFixture::TearDown();
  }
};

TEST_F(EngineWiringTest, ATweenDiesWithItsObjectAtTheEndOfTheFrame) {
  engine::GameObject* o = engine::GameObject::Create("Mover");
  auto tween = engine::tweens::DoAnchorPos(o->Transform(), {100, 0}, 1.f);
  Frames(10);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_GT(o->Transform()->AnchoredPosition().x, 0.f);
  engine::GameObject::Destroy(o);
  Frames(1);
  EXPECT_FALSE(tween.IsActive()) << "killed when its target went";
  Frames(60);  // its setter would touch a freed object if it still ran
  EXPECT_EQ(engine::TweenManager::ActiveTweenCount(), 0);
}

engine::Task<> CountFrames(int& _frames) {
  for (int i = 0; i < 3; ++i) {
    co_await engine::NextFrame();
    ++_frames;
  }
}

TEST_F(EngineWiringTest, TasksResumeOncePerFrame) {
  int frames = 0;
  CountFrames(frames).Forget();
  EXPECT_EQ(frames, 0);
  Frames(1);
  EXPECT_EQ(frames, 1);
  Frames(5);
  EXPECT_EQ(frames, 3);
}

}  // namespace
