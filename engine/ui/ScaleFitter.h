#pragma once
// Shrinks its rectangle uniformly, by local scale, so that it fits inside its parent less a margin on
// every side, and never grows it past maxScale. A card or title laid out at its design size thus scales
// down on a narrow screen with its art and text kept in proportion, instead of being cut off or squeezed.
// The rectangle's own size is left as authored; the scale is worked out on every layout pass the parent's
// size or the rectangle's changes, so it needs no code in the panel or scene that uses it.
//
// Scene files: <ScaleFitter margin="32 32" maxScale="1"/>
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

class ScaleFitter : public Component, public ILayoutController {
 public:
  Vector2 Margin() const { return margin; }
  void SetMargin(Vector2 _margin);
  float MaxScale() const { return maxScale; }
  // Scales that are not positive numbers are refused.
  void SetMaxScale(float _scale);

  // The scale a rectangle of _size takes inside a parent of _parent.
  static float ScaleFor(Vector2 _size, Vector2 _parent, Vector2 _margin, float _maxScale);

  void SetLayout() override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 margin{0, 0};  // design units kept free on each side (x: left and right, y: bottom and top)
  float maxScale = 1;
};

}  // namespace engine
