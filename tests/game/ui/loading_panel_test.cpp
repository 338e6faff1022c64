/*
 * Opens the loading panel from an inline template and checks, frame by frame, its cycling notice,
 * its placement and its sliding bar. The panel's anchors, offset and text are authored with values
 * that differ from the expected ones, so those checks pass only if the panel sets them itself.
 * Frames advances time at 60 frames to the second, which ties each expectation to a frame counted
 * from Open.
 */
#include "game/ui/LoadingPanel.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/tween/TweenManager.h"
#include "game/core/CameraManager.h"

using game::PanelManager;

namespace {

class LoadingPanelTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    AddTemplate("Loading", R"(<Template><Object name="Loading"><CanvasGroup/>
      <LoadingPanel group="Loading" background="Loading/Backdrop" panel="Loading/Panel" bar="Loading/Panel/Bar"
                    text="Loading/Panel/Text"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Panel">
        <RectTransform anchorMin="0.2 0.9" anchorMax="0.2 0.9" anchoredPosition="40 50" sizeDelta="600 300"/>
        <Object name="Bar"><RectTransform anchoredPosition="71.5 0" sizeDelta="400 40"/><Image/></Object>
        <Object name="Text"><Text text="authored"/></Object>
      </Object></Object></Template>)");
    // A notch at the top: the usable band's centre is not the screen's.
    game::CameraManager::FitScreen(1080, 1920, {0, 0, 1080, 1800}, {1080, 1920});
    Boot();
  }
  void TearDown() override {
    // The screen fit is static, so the notch would carry over into later tests if the full height
    // were not put back.
    game::CameraManager::FitScreen(1080, 1920, {0, 0, 1080, 1920}, {1080, 1920});
    DialogFixture::TearDown();
  }
};

// Four texts of 30 frames each make a cycle of 120 frames: frame 121 is back to no dots, 151 has
// one again, and 241 begins the third cycle.
TEST_F(LoadingPanelTest, NoticeGainsADotEveryHalfSecondAndStartsOverAtTwo) {
  auto t = Open("Loading");
  EXPECT_EQ(TextAt("Panel/Text"), "Loading. Please wait") << "set at once, not after the first wait";
  // (seconds since opening, text); samples sit one frame either side of each step.
  const std::pair<int, const char*> timeline[] = {
      {29, "Loading. Please wait"},    {31, "Loading. Please wait."},    {59, "Loading. Please wait."},
      {61, "Loading. Please wait.."},  {89, "Loading. Please wait.."},   {91, "Loading. Please wait..."},
      {119, "Loading. Please wait..."}, {121, "Loading. Please wait"},   {149, "Loading. Please wait"},
      {151, "Loading. Please wait."},  {241, "Loading. Please wait"},
  };
  int frame = 0;
  for (auto [at, expected] : timeline) {
    // The table counts from the opening but Frames takes a step, so only the difference is run: 2
    // frames from 29 to 31.
    Frames(at - frame);
    frame = at;
    EXPECT_EQ(TextAt("Panel/Text"), expected) << "at frame " << at << " (" << at / 60.f << " s)";
  }
}

TEST_F(LoadingPanelTest, NoticeSitsAtTheUsableCentreAndTheStripeLoops) {
  engine::Vector2 centre = game::CameraManager::AnchorCenter();
  ASSERT_NE(centre, (engine::Vector2{0.5f, 0.5f})) << "the fixture's notch should move the centre";
  auto t = Open("Loading");
  engine::RectTransform* panel = Live()->Owner()->Find("Panel")->Transform();
  EXPECT_EQ(panel->AnchorMin(), centre);
  EXPECT_EQ(panel->AnchorMax(), centre);
  EXPECT_EQ(panel->AnchoredPosition(), (engine::Vector2{0, 0}));

  engine::RectTransform* bar = Live()->Owner()->Find("Panel/Bar")->Transform();
  // One pass goes from 71.5 to -71.5, 143 units in 0.6 s, so after 18 frames the bar has covered
  // 71.5 and is at 0.
  Frames(18);  // 0.3 s: half way, at an even pace
  EXPECT_NEAR(bar->LocalPosition().x, 0.f, 1.f);
  Frames(27);  // 0.75 s: the second pass is a quarter through
  // 45 frames are 0.15 s into the second pass, which gives 35.75. A bar that swung back and forth
  // instead of starting over would be at -35.75.
  EXPECT_NEAR(bar->LocalPosition().x, 71.5f - 143.f * 0.25f, 1.f);
  EXPECT_NEAR(bar->LocalPosition().y, 0.f, 1e-3);
}

TEST_F(LoadingPanelTest, ClosingStopsBothLoops) {
  // Tweens and sequences are summed and compared with the level before opening, so the test does
  // not depend on which kind drives a loop.
  int before = engine::TweenManager::ActiveTweenCount() + engine::TweenManager::ActiveSequenceCount();
  auto t = Open("Loading");
  Frames(30);
  EXPECT_GT(engine::TweenManager::ActiveTweenCount() + engine::TweenManager::ActiveSequenceCount(), before);
  auto pop = PanelManager::PopPanel();
  Frames(30);
  ASSERT_TRUE(pop.IsDone());
  EXPECT_EQ(engine::TweenManager::ActiveTweenCount() + engine::TweenManager::ActiveSequenceCount(), before);
}

}  // namespace
