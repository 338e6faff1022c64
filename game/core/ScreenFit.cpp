/*
 * Compares the screen's aspect ratio with the design's to get the band's width, then derives the
 * vertical anchors from the safe area. Heights are divisors throughout, so they must not be zero.
 */
#include "game/core/ScreenFit.h"

#include <cmath>

namespace game {

ScreenFit ScreenFit::Compute(engine::Vector2 _design, int _width, int _height, engine::Rect _safeArea) {
  ScreenFit f;
  f.TargetRatio = _design.x / _design.y;
  f.UsablePixelRect = {0, 0, 0, _height};
  f.UsableSize = {0, _design.y};
  float a = float(_width) / float(_height);
  // std::nearbyint rounds halves to the even integer under the default rounding mode.
  if (a > f.TargetRatio) {
    // For a 1080x1920 design on a 1920x1920 screen, the width is 0.5625 * 1920 = 1080, x is 420
    // and AnchorMin.x is 0.5 - 0.28125 = 0.21875, which is 420 / 1920.
    int usableWidth = int(std::nearbyint(f.TargetRatio * float(_height)));
    f.UsablePixelRect.width = usableWidth;
    f.UsablePixelRect.x = (_width - usableWidth) / 2;
    f.AnchorMin.x = 0.5f - (f.TargetRatio * 0.5f) / a;
    f.AnchorMax.x = 1 - f.AnchorMin.x;
    f.UsableSize.x = _design.x;
  } else {
    f.UsablePixelRect.width = int(std::nearbyint(a * float(_height)));
    f.UsableSize.x = _design.x * (a / f.TargetRatio);
  }
  f.AnchorMin.y = _safeArea.y / float(_height);
  f.AnchorMax.y = (_safeArea.y + _safeArea.height) / float(_height);
  f.AnchorCenter.y = (0.5f - f.AnchorMin.y) * float(_height) / _safeArea.height;
  f.CurrentRatio = float(f.UsablePixelRect.width) / float(f.UsablePixelRect.height);
  f.SafeRatio = _safeArea.width / _safeArea.height;
  return f;
}

}  // namespace game
