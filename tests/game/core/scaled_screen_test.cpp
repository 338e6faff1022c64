/*
 * Checks the rectangle a ScaledScreen takes inside a full-screen parent, for several screen
 * shapes. Each case gives the same pixel size and safe area to engine::Screen and to
 * CameraManager, builds a fresh band, runs one frame and compares world corners with expected
 * canvas units. Both hold that shape statically, so it has to be set before the band is built and
 * put back afterwards.
 */
#include "game/core/ScaledScreen.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/core/Screen.h"
#include "engine/ui/Layout.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class ScaledScreenTest : public GameFixture {
 protected:
  // The design shape goes back before the base teardown, because the screen and camera fit are
  // static and would otherwise carry the last case's shape into later tests.
  void TearDown() override {
    engine::Screen::Set(1080, 1920, {0, 0, 1080, 1920}, 1920);
    game::CameraManager::FitScreen(1080, 1920, {0, 0, 1080, 1920}, {1080, 1920});
    GameFixture::TearDown();
  }
  // Corners 0 and 2 are taken as the lower-left and upper-right ones, so the rectangle is only
  // right for an object that is not rotated.
  static engine::Rect WorldRect(GameObject* _o) {
    Vector2 c[4];
    _o->Transform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  // A full-screen root holding a ScaledScreen band, as scenes and panels author it.
  GameObject* MakeBand(bool _x, bool _y) {
    GameObject* root = GameObject::Create("Root");
    root->Transform()->Stretch();
    GameObject* band = GameObject::Create("Safe Area", root);
    band->Transform()->SetSizeDelta({300, 300});  // as authored: the component replaces it
    auto* s = band->AddComponent<game::ScaledScreen>();
    s->scaleX = _x;
    s->scaleY = _y;
    return band;
  }
};

TEST_F(ScaledScreenTest, CoversTheUsableBandAndSafeAreaOnEveryShape) {
  struct Case {
    const char* Shape;
    int W, H;
    engine::Rect Safe;  // pixels, y up
    engine::Rect Expected;  // canvas units (1920 high)
  } cases[] = {
      {"design shape", 1080, 1920, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
      {"tall phone with a notch", 1080, 2400, {0, 80, 1080, 2200}, {0, 64, 864, 1760}},
      {"tablet: pillar-boxed", 1536, 2048, {0, 0, 1536, 2048}, {180, 0, 1080, 1920}},
      {"landscape: pillar-boxed", 1920, 1080, {0, 0, 1920, 1080}, {1920.f * 1920 / 1080 / 2 - 540, 0, 1080, 1920}},
  };
  for (const Case& c : cases) {
    // The canvas is 1920 units high whatever the pixels. At 1080 x 2400 the scale is 0.8, so the
    // safe area's y of 80 and height of 2200 become 64 and 1760.
    engine::Screen::Set(c.W, c.H, c.Safe, 1920);
    game::CameraManager::FitScreen(c.W, c.H, c.Safe, {1080, 1920});
    GameObject* band = MakeBand(true, true);
    Frames(1);
    engine::Rect r = WorldRect(band);
    EXPECT_NEAR(r.x, c.Expected.x, 0.05f) << c.Shape;
    EXPECT_NEAR(r.y, c.Expected.y, 0.05f) << c.Shape;
    EXPECT_NEAR(r.width, c.Expected.width, 0.05f) << c.Shape;
    EXPECT_NEAR(r.height, c.Expected.height, 0.05f) << c.Shape;

    // A notice pinned at AnchorCenter inside the band sits at the true centre of the screen, not
    // toward the notch.
    GameObject* card = GameObject::Create("Card", band);
    // On the tall phone the band runs from 64 to 1824, so its own middle is 944. Landing on 960
    // takes an anchor of (960 - 64) / 1760, about 0.509.
    card->Transform()->SetAnchorMin(game::CameraManager::AnchorCenter());
    card->Transform()->SetAnchorMax(game::CameraManager::AnchorCenter());
    card->Transform()->SetSizeDelta({100, 100});
    engine::Layout::ForceUpdateAll();
    EXPECT_NEAR(WorldRect(card).Center().y, 960, 0.05f) << c.Shape;
    EXPECT_NEAR(WorldRect(card).Center().x, engine::Screen::CanvasSize().x / 2, 0.05f) << c.Shape;
    GameObject::DestroyImmediate(band->Parent());
  }
}

TEST_F(ScaledScreenTest, WithBothSwitchesOffItCoversItsWholeParent) {
  engine::Screen::Set(1080, 2400, {0, 80, 1080, 2200}, 1920);
  game::CameraManager::FitScreen(1080, 2400, {0, 80, 1080, 2200}, {1080, 1920});
  GameObject* band = MakeBand(false, false);
  Frames(1);
  // The scale is 0.8 again: 1080 pixels give 864 units, and the height is the full 1920 rather
  // than the safe area's 1760.
  engine::Rect r = WorldRect(band);
  EXPECT_NEAR(r.width, 864, 0.05f);
  EXPECT_NEAR(r.height, 1920, 0.05f);
  GameObject::DestroyImmediate(band->Parent());
}

}  // namespace
