// The device screen shown in a window of another shape, and window points mapped back to screen pixels.
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Letterbox, FitsTheScreenCentredWithBarsOnTheSpareSides) {
  struct Case {
    int OutW, OutH, ScreenW, ScreenH;
    RectInt Dest;
  } cases[] = {
      {540, 960, 1080, 1920, {0, 0, 540, 960}},      // same shape, half size
      {1000, 960, 1080, 1920, {230, 0, 540, 960}},   // wider window: bars left and right
      {540, 1200, 1080, 1920, {0, 120, 540, 960}},   // taller window: bars top and bottom
      {1081, 1920, 1080, 1920, {0, 0, 1080, 1920}},  // odd leftover: the extra pixel goes right
      {0, 0, 1080, 1920, {0, 0, 0, 0}},              // minimised
  };
  for (const Case& c : cases) EXPECT_EQ(Letterbox::Fit(c.OutW, c.OutH, c.ScreenW, c.ScreenH).Dest, c.Dest) << c.OutW << "x" << c.OutH;
}

TEST(Letterbox, WindowPointsMapToYUpScreenPixelsThroughTheBars) {
  Letterbox l = Letterbox::Fit(1000, 960, 1080, 1920);  // screen drawn at 230..770, scale 0.5
  struct Case {
    float X, Y;
    Vector2 Screen;
  } cases[] = {
      {230, 960, {0, 0}},        // bottom-left corner of the screen
      {770, 0, {1080, 1920}},    // top-right
      {500, 480, {540, 960}},    // centre
      {240, 950, {20, 20}},
      {100, 480, {-260, 960}},   // in the left bar: outside the screen
  };
  for (const Case& c : cases) {
    Vector2 s = l.WindowToScreen(c.X, c.Y);
    EXPECT_NEAR(s.x, c.Screen.x, 1e-3) << c.X << "," << c.Y;
    EXPECT_NEAR(s.y, c.Screen.y, 1e-3) << c.X << "," << c.Y;
    Vector2 back = l.ScreenToWindow(s);
    EXPECT_NEAR(back.x, c.X, 1e-3);
    EXPECT_NEAR(back.y, c.Y, 1e-3);
  }
  // After the window is resized the same screen point lands elsewhere in the window, not elsewhere on screen.
  Letterbox resized = Letterbox::Fit(540, 1200, 1080, 1920);
  Vector2 s = resized.WindowToScreen(270, 600);
  EXPECT_NEAR(s.x, 540, 1e-3);
  EXPECT_NEAR(s.y, 960, 1e-3);
}
