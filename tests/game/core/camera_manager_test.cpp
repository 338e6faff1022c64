/*
 * Checks how CameraManager maps screen points into the usable band and how it captures that band
 * into a texture. FitScreen sets the screen size and target resolution that both depend on, as
 * static state that a later call replaces. The mapping test needs no display, while the capture
 * tests open a small headless one and paint it in a single colour, so that one pixel shows which
 * frame was read.
 */
#include "game/core/CameraManager.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "game/GameApp.h"

using engine::GameObject;

namespace {

class CameraManagerTest : public GameFixture {
 protected:
  // Scene objects go before the display they draw on. Close also runs after the mapping test,
  // which never opened one.
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Display::Close();
    GameFixture::TearDown();
  }
};

TEST_F(CameraManagerTest, ScreenPointsInAPillarBoxBarClampToTheUsableEdge) {
  // A 1000-wide target on a 1500-wide screen of the same height leaves bars of 250 on each side,
  // so the usable band runs from x 250 to 1250. Results count from its centre: x 500 gives 500 -
  // 750 = -250, and x 100 is first clamped to 250, giving -500.
  game::CameraManager::FitScreen(1500, 2000, {0, 0, 1500, 2000}, {1000, 2000});
  struct Case {
    engine::Vector2 Screen, Expected;
  } cases[] = {
      {{750, 1000}, {0, 0}},          // the centre of the usable band
      {{100, 1000}, {-500, 0}},       // in the left bar: the left edge
      {{1450, 2000}, {500, 1000}},    // in the right bar, at the top
      {{250, 0}, {-500, -1000}},      // the band's bottom-left corner
      {{500, 1500}, {-250, 500}},
  };
  for (const Case& c : cases) {
    engine::Vector2 p = game::CameraManager::ScreenToAnchoredPosition(c.Screen);
    EXPECT_NEAR(p.x, c.Expected.x, 1e-3) << c.Screen.x << "," << c.Screen.y;
    EXPECT_NEAR(p.y, c.Expected.y, 1e-3) << c.Screen.x << "," << c.Screen.y;
  }
}

class CaptureTest : public CameraManagerTest {
 protected:
  // A 108 x 192 headless screen painted red, with the camera manager fitted to it.
  void SetUp() override {
    CameraManagerTest::SetUp();
    engine::Display::Settings settings;
    settings.Headless = true;
    settings.ScreenWidth = 108;
    settings.ScreenHeight = 192;
    settings.DesignHeight = 1920;
    std::string error;
    ASSERT_TRUE(engine::Display::Open(settings, error)) << error;
    // The component types must be known before the scene below is parsed, and the display is
    // already open when its objects are created.
    game::GameApp::RegisterAllComponents();
    Start();
    engine::SceneDocument::Parse(R"(<Scene><Object name="Camera"><CameraManager targetResolution="1080 1920"/></Object>
      <Object name="Paint"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Image color="#FF0000FF"/></Object></Scene>)",
                                 "main.xml")
        ->InstantiateInto(engine::SceneManager::MainScene());
  }
};

TEST_F(CaptureTest, CapturesReuseOneTextureAndASecondRequestWhileOneRunsGetsNone) {
  auto first = game::CameraManager::TakeScreenshot();
  // No frame has run since the first request, so that one is still waiting. The refusal is a
  // finished task holding null, not a failure, and callers have to check for it.
  auto second = game::CameraManager::TakeScreenshot();
  EXPECT_TRUE(second.IsDone());
  EXPECT_EQ(second.Result(), nullptr) << "a capture is already running";
  Finish(first);
  std::shared_ptr<engine::Texture> shot = first.Result();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), 108);
  EXPECT_EQ(shot->Format(), engine::TextureFormat::RGB24);
  EXPECT_EQ(shot->GetPixel(50, 100).r, 255);

  engine::SceneManager::Find("Paint")->GetComponent<engine::Image>()->SetColor({0, 0, 1, 1});
  auto again = game::CameraManager::TakeScreenshot();
  Finish(again);
  // A caller that keeps a capture sees its pixels change with the next one and must copy them to
  // keep them.
  EXPECT_EQ(again.Result(), shot) << "the same texture object";
  EXPECT_EQ(shot->GetPixel(50, 100).b, 255) << "with the newer pixels";
}

TEST_F(CaptureTest, AFailedPixelReadFailsTheCaptureAndTheNextCaptureWorks) {
  // Fitted to a screen larger than the one drawn: the usable area cannot be read.
  game::CameraManager::FitScreen(216, 384, {0, 0, 216, 384}, {1080, 1920});
  auto failed = game::CameraManager::TakeScreenshot();
  Finish(failed);
  EXPECT_TRUE(failed.IsFailed()) << "stale pixels were handed out as a capture";

  game::CameraManager::FitScreen(108, 192, {0, 0, 108, 192}, {1080, 1920});
  auto next = game::CameraManager::TakeScreenshot();
  Finish(next);
  ASSERT_FALSE(next.IsFailed());
  // Null is also the answer while a capture is running, so this tells a finished capture from a
  // refused one.
  ASSERT_NE(next.Result(), nullptr) << "the failed capture left its flag set";
  EXPECT_EQ(next.Result()->GetPixel(50, 100).r, 255);
}

}  // namespace
