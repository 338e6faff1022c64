#pragma once
// Covers the whole screen (the canvas) from wherever the rectangle sits in the tree, so a scene's
// background or a panel's backdrop can live inside a root that is itself confined to a band of the
// screen. Without a ratio it is exactly the screen; with one (authored, or its Image's sprite's with
// ratioFromSprite) it is the smallest rectangle of that shape that covers the screen, centred, so a
// picture is cropped at two edges and never stretched. Anchors are stretched over the parent and the
// offsets set on every layout pass; the parent may be placed or scaled but is not expected to turn.
//
// Scene files: <ScreenCover/> for a flat backdrop, <ScreenCover ratioFromSprite="true"/> for a picture.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

class ScreenCover : public Component, public ILayoutController {
 public:
  // 0: exactly the screen. Negative or non-finite ratios are refused.
  float AspectRatio() const;
  void SetAspectRatio(float _ratio);
  void SetRatioFromSprite(bool _on);

  // The world rectangle covering a _canvas-sized screen at _ratio (0: the screen itself).
  static Rect CoverRect(Vector2 _canvas, float _ratio);

  void SetLayout() override;
  bool NeedsLayout() override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspectRatio = 0;
  bool ratioFromSprite = false;
  float appliedRatio = -1;
  Vector2 appliedCanvas{0, 0};
};

}  // namespace engine
