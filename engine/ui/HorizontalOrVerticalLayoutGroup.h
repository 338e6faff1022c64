#pragma once
// Lays its children out in a row (horizontal) or a column (vertical), from the left or the top, inside
// its padding, with spacing between them.
//
// Along the row, a child takes its preferred size (LayoutUtility) when the group controls child size on
// that axis, otherwise it keeps its own size; extra room goes to flexible children (force-expand makes
// every child at least 1 flexible), and when nobody is flexible the row as a whole is placed by
// childAlignment. Across the row, a child is as big as the group's inner size allows (when sized by the
// group) and aligned by childAlignment. With childScale on an axis, a child counts with its local scale.
// Children are anchored at the group's top-left corner. The group's own totals (padding, children,
// spacing) are what a ContentSizeFitter or an enclosing group reads.
//
// Defaults: no control of child size and no force-expand, so children keep the size they were given.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ChildAlignment.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/Padding.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutController {
 public:
  const Padding& GetPadding() const { return padding; }
  void SetPadding(Padding _p);
  float Spacing() const { return spacing; }
  void SetSpacing(float _s);
  ChildAlignment GetChildAlignment() const { return childAlignment; }
  void SetChildAlignment(ChildAlignment _a);
  bool ChildControlWidth() const { return childControlWidth; }
  bool ChildControlHeight() const { return childControlHeight; }
  void SetChildControlSize(bool _width, bool _height);
  bool ChildForceExpandWidth() const { return childForceExpandWidth; }
  bool ChildForceExpandHeight() const { return childForceExpandHeight; }
  void SetChildForceExpand(bool _width, bool _height);
  void SetChildScale(bool _width, bool _height);
  void SetReverseArrangement(bool _on);

  float TotalMin(int _axis) const { return totalMin[_axis]; }
  float TotalPreferred(int _axis) const { return totalPreferred[_axis]; }
  float TotalFlexible(int _axis) const { return totalFlexible[_axis]; }

  // The children that take part, in layout order.
  const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }

  void CalculateLayout() override;
  void SetLayout() override;
  bool NeedsLayout() override;
  void Visit(FieldVisitor& _v) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool _vertical) : isVertical(_vertical) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  void GatherChildren();
  uint64_t ChildrenSignature() const;
  void ChildSizes(RectTransform* _child, int _axis, float& _min, float& _pref, float& _flex) const;
  void CalcAlongAxis(int _axis);
  void SetChildrenAlongAxis(int _axis);
  float StartOffset(int _axis, float _requiredWithoutPadding) const;
  void PlaceChild(RectTransform* _child, int _axis, float _pos, float _size, bool _setSize) const;
  bool ControlSize(int _axis) const { return _axis == 0 ? childControlWidth : childControlHeight; }
  bool ForceExpand(int _axis) const { return _axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  bool UseScale(int _axis) const { return _axis == 0 ? childScaleWidth : childScaleHeight; }
  static float ScaleOf(const RectTransform* _rt, int _axis) { return _axis == 0 ? _rt->LocalScale().x : _rt->LocalScale().y; }

  bool isVertical;
  Padding padding;
  float spacing = 0;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool childScaleWidth = false, childScaleHeight = false;
  bool reverseArrangement = false;

  std::vector<RectTransform*> rectChildren;  // valid during one layout pass only
  float totalMin[2] = {0, 0}, totalPreferred[2] = {0, 0}, totalFlexible[2] = {0, 0};
  uint64_t laidOutSignature = 0;
};

}  // namespace engine
