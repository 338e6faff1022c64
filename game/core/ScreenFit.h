#pragma once
// The result of fitting the design resolution onto a screen: the usable pixel band (pillar-boxed on
// screens wider than the design), the safe area as anchors, and the usable size in design units.
#include "engine/core/Math.h"

namespace game {

struct ScreenFit {
  float TargetRatio = 0;
  engine::RectInt UsablePixelRect;
  engine::Vector2 AnchorMin{0, 0};
  engine::Vector2 AnchorMax{1, 1};
  engine::Vector2 AnchorCenter{0.5f, 0.5f};
  engine::Vector2 UsableSize;
  float CurrentRatio = 0;
  float SafeRatio = 0;

  // _design: the design resolution; _width x _height: the screen in pixels; _safeArea in pixels, y up.
  static ScreenFit Compute(engine::Vector2 _design, int _width, int _height, engine::Rect _safeArea);
};

}  // namespace game
