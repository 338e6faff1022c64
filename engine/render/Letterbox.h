#pragma once
// Where the device screen sits inside a window of another shape: scaled uniformly to fit, centred, with
// bars on the two spare sides. Pure arithmetic, so the mapping of window points back to screen pixels is
// testable without a window.
#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
  // The destination rectangle in window output pixels (y down, as SDL draws).
  RectInt Dest;
  int ScreenWidth = 0, ScreenHeight = 0;

  static Letterbox Fit(int _outputWidth, int _outputHeight, int _screenWidth, int _screenHeight);

  // A window point (output pixels, y down) as device-screen pixels, y up. Points in the bars land
  // outside 0..size; callers that need a point on screen clamp.
  Vector2 WindowToScreen(float _x, float _y) const;
  // The inverse, for placing window-space things (tests, a system cursor).
  Vector2 ScreenToWindow(Vector2 _screen) const;
};

}  // namespace engine
