/*
 * Feeds ScreenFit::Compute a design size, a pixel size and a safe area, and compares the usable
 * pixels, anchors, usable size and ratios with values worked out by hand.
 */
#include "game/core/ScreenFit.h"

#include <gtest/gtest.h>

using game::ScreenFit;

TEST(ScreenFit, WorkedExamplesAndEdges) {
  struct Case {
    const char* What;
    engine::Vector2 Design;
    int W, H;
    engine::Rect Safe;
    engine::RectInt Usable;
    // The anchors and UsableX come from the unrounded width, while Usable and Ratio come from
    // whole pixels. For 1000 x 1001 the width is 500.5: AnchorMinX is 249.75 / 1000, UsableX is
    // 1000, yet Ratio is 500 / 1001.
    float AnchorMinX, AnchorMaxX, UsableX, Ratio;
  } cases[] = {
      {"wider than the design", {1000, 2000}, 1500, 2000, {0, 0, 1500, 2000}, {250, 0, 1000, 2000}, 1 / 6.f, 5 / 6.f, 1000, 0.5f},
      {"narrower", {1000, 2000}, 900, 2000, {0, 0, 900, 2000}, {0, 0, 900, 2000}, 0, 1, 900, 0.45f},
      {"exactly the design ratio", {1080, 1920}, 1080, 1920, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}, 0, 1, 1080, 0.5625f},
      // 1001 x 1000 with ratio 0.5: usable 500, remainder 501 -> x = 250, the extra pixel on the right
      {"odd remainder goes right", {1000, 2000}, 1001, 1000, {0, 0, 1001, 1000}, {250, 0, 500, 1000}, 0.5f - 0.25f / 1.001f, 0.5f + 0.25f / 1.001f, 1000, 0.5f},
      // 0.5 x 1001 = 500.5 rounds to the even 500
      {"halves round to even", {1000, 2000}, 1000, 1001, {0, 0, 1000, 1001}, {250, 0, 500, 1001}, 0.5f - 0.25f / (1000.f / 1001.f), 0.5f + 0.25f / (1000.f / 1001.f), 1000, 500 / 1001.f},
  };
  for (const Case& c : cases) {
    ScreenFit f = ScreenFit::Compute(c.Design, c.W, c.H, c.Safe);
    EXPECT_EQ(f.UsablePixelRect, c.Usable) << c.What;
    EXPECT_NEAR(f.AnchorMin.x, c.AnchorMinX, 1e-5) << c.What;
    EXPECT_NEAR(f.AnchorMax.x, c.AnchorMaxX, 1e-5) << c.What;
    EXPECT_NEAR(f.UsableSize.x, c.UsableX, 1e-3) << c.What;
    EXPECT_FLOAT_EQ(f.UsableSize.y, c.Design.y) << c.What;
    EXPECT_NEAR(f.CurrentRatio, c.Ratio, 1e-5) << c.What;
  }
}

TEST(ScreenFit, SafeAreaBecomesVerticalAnchors) {
  ScreenFit f = ScreenFit::Compute({1000, 2000}, 1000, 2000, {0, 0, 1000, 1900});
  EXPECT_FLOAT_EQ(f.AnchorMin.y, 0);
  EXPECT_FLOAT_EQ(f.AnchorMax.y, 0.95f);
  // AnchorCenter is the screen's middle measured within the safe area: 1000 of 1900 pixels, or
  // 10/19, slightly above one half because the cut is at the top.
  EXPECT_NEAR(f.AnchorCenter.y, 10 / 19.f, 1e-6);
  EXPECT_NEAR(f.SafeRatio, 1000 / 1900.f, 1e-6);
  EXPECT_FLOAT_EQ(f.AnchorCenter.x, 0.5f);
}
