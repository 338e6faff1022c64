#pragma once
// Keeps its rectangle at an aspect ratio (width / height):
//   WidthControlsHeight  the height follows the width
//   HeightControlsWidth  the width follows the height
//   FitInParent          as big as fits inside the parent, centred (anchors stretched, size delta set)
//   EnvelopeParent       as small as covers the parent, centred
//   None                 leaves the rectangle alone
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

template <>
struct EnumNames<AspectMode> {
  static constexpr const char* Names[] = {"None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent",
                                          "EnvelopeParent"};
};

class AspectRatioFitter : public Component, public ILayoutController {
 public:
  AspectMode Mode() const { return aspectMode; }
  void SetMode(AspectMode _m);
  float AspectRatio() const { return aspectRatio; }
  // Ratios that are not positive numbers are refused (a zero ratio would divide by zero).
  void SetAspectRatio(float _ratio);

  void SetLayout() override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;
};

}  // namespace engine
