#pragma once
// Keeps its rectangle at an aspect ratio (width / height):
//   WidthControlsHeight  the height follows the width
//   HeightControlsWidth  the width follows the height
//   FitInParent          as big as fits inside the parent, centred (anchors stretched, size delta set)
//   EnvelopeParent       as small as covers the parent, centred
//   FitInAnchors         as big as fits inside the span its own anchors mark on the parent, centred there:
//                        a button keeps its art's shape in its share of the screen, and its anchors (so
//                        its path in the tree) stay as authored
//   None                 leaves the rectangle alone
// With ratioFromSprite the ratio is the sprite's of the Image on the same object (when it has one), read on
// every layout pass, so art put on at run time keeps its proportions without a ratio typed by hand.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent, FitInAnchors };

template <>
struct EnumNames<AspectMode> {
  static constexpr const char* Names[] = {"None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent",
                                          "EnvelopeParent", "FitInAnchors"};
};

class AspectRatioFitter : public Component, public ILayoutController {
 public:
  AspectMode Mode() const { return aspectMode; }
  void SetMode(AspectMode _m);
  // The ratio in use: the sprite's with ratioFromSprite and a sprite to read, else the authored one.
  float AspectRatio() const;
  // Ratios that are not positive numbers are refused (a zero ratio would divide by zero).
  void SetAspectRatio(float _ratio);
  bool RatioFromSprite() const { return ratioFromSprite; }
  void SetRatioFromSprite(bool _on);

  void SetLayout() override;
  // A sprite swapped at run time changes the ratio without moving a rectangle.
  bool NeedsLayout() override { return ratioFromSprite && AspectRatio() != appliedRatio; }
  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;
  bool ratioFromSprite = false;
  float appliedRatio = 0;  // the ratio the last SetLayout used
};

}  // namespace engine
