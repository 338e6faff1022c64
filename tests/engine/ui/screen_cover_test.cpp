/*
 * Checks that a ScreenCover fills the screen whatever its parent's place and scale, and that a
 * picture ratio enlarges it past the screen instead of distorting it. Both tests set a screen,
 * build a small hierarchy, run a frame and then read the result as a world rectangle.
 */
#include "engine/ui/ScreenCover.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Screen.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {

class ScreenCoverTest : public UiFixture {
 protected:
  void TearDown() override {
    // The screen is static state, so the tall and landscape shapes set here must not outlast the
    // test.
    Screen::Set(1080, 1920, {0, 0, 1080, 1920}, 1920);
    UiFixture::TearDown();
  }
};

TEST_F(ScreenCoverTest, CoversTheWholeScreenFromInsideABandCroppingAPictureNeverStretchingIt) {
  struct Case {
    const char* Shape;
    // Ratio is width over height, and 0 means no picture. On the 1080x2400 screen the canvas is
    // 1080 * 1920 / 2400 = 864 wide; a 0.5625 picture 1920 high is 1080 wide, so 216 is cropped
    // and x is -108.
    int W, H;
    float Ratio;
    Rect Expected;  // canvas units, 1920 high
  } cases[] = {
      {"design shape, flat backdrop", 1080, 1920, 0, {0, 0, 1080, 1920}},
      {"tall phone, flat backdrop", 1080, 2400, 0, {0, 0, 864, 1920}},
      {"tall phone, picture: cropped left and right", 1080, 2400, 0.5625f, {-108, 0, 1080, 1920}},
      {"landscape, picture: cropped top and bottom", 1920, 1080, 0.5625f,
       {0, (1920 - 3413.333f / 0.5625f) / 2, 3413.333f, 3413.333f / 0.5625f}},
  };
  for (const Case& c : cases) {
    Screen::Set(c.W, c.H, {0, 0, float(c.W), float(c.H)}, 1920);
    Vector2 canvasSize = Screen::CanvasSize();
    GameObject* canvas = MakeCanvas("Canvas");
    // A band in the middle of the screen, scaled, as a playfield or a shrunk card would be.
    GameObject* band = MakeRect("Band", canvas, canvasSize / 2, {600, 900});
    band->Transform()->SetLocalScale({0.8f, 0.8f, 1});
    GameObject* back = MakeRect("Background", band, {100, 100}, {10, 10});
    // An off-centre pivot under a scaled parent: the cover has to undo both for the world
    // rectangle to match.
    back->Transform()->SetPivot({0.3f, 0.7f});
    back->AddComponent<ScreenCover>()->SetAspectRatio(c.Ratio);
    Frames(1);
    Rect r = WorldRect(back);
    EXPECT_NEAR(r.x, c.Expected.x, 0.1f) << c.Shape;
    EXPECT_NEAR(r.y, c.Expected.y, 0.1f) << c.Shape;
    EXPECT_NEAR(r.width, c.Expected.width, 0.1f) << c.Shape;
    EXPECT_NEAR(r.height, c.Expected.height, 0.1f) << c.Shape;
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(ScreenCoverTest, TakesTheRatioOfASpritePutOnLaterAndRefusesNonsense) {
  Screen::Set(1080, 2400, {0, 0, 1080, 2400}, 1920);
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* back = MakeRect("Background", canvas, {0, 0}, {10, 10});
  auto* cover = back->AddComponent<ScreenCover>();
  cover->SetRatioFromSprite(true);
  auto* image = back->AddComponent<Image>();
  Frames(1);
  EXPECT_NEAR(WorldRect(back).width, 864, 0.1f) << "no sprite: exactly the screen";
  // 504 / 896 is 0.5625, the same shape as in the table above, so the width grows from 864 to
  // 1080.
  image->SetSprite(std::make_shared<Sprite>("Back", nullptr, Rect{0, 0, 504, 896}, Vector2{252, 448}));
  Frames(1);
  EXPECT_NEAR(WorldRect(back).width, 1080, 0.1f) << "the sprite's shape, covering the screen";
  EXPECT_NEAR(WorldRect(back).height, 1920, 0.1f);

  LogCapture log;
  cover->SetAspectRatio(-2);
  EXPECT_TRUE(log.Contains("must be zero or positive"));
  GameObject::DestroyImmediate(canvas);
}

}  // namespace
