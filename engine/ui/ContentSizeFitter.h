#pragma once
// Sizes its own rectangle to what its layout group (or layout element) asks for, per axis: its minimum
// or preferred size, or leaves that axis alone. A scroll view's content uses it to grow with its items.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

template <>
struct EnumNames<FitMode> {
  static constexpr const char* Names[] = {"Unconstrained", "MinSize", "PreferredSize"};
};

class ContentSizeFitter : public Component, public ILayoutController {
 public:
  FitMode HorizontalFit() const { return horizontalFit; }
  FitMode VerticalFit() const { return verticalFit; }
  void SetFit(FitMode _horizontal, FitMode _vertical);

  void SetLayout() override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
