/*
 * Sets a rectangle's width, height or both to its minimum or preferred size when SetLayout runs;
 * changing a fit mode only marks the layout dirty.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::Visit(FieldVisitor& _v) {
  _v.Field("horizontalFit", horizontalFit);
  _v.Field("verticalFit", verticalFit);
  Layout::MarkDirty();
}

void ContentSizeFitter::OnEnable() { Layout::Register(this); }
void ContentSizeFitter::OnDisable() { Layout::Unregister(this); }

void ContentSizeFitter::SetFit(FitMode _horizontal, FitMode _vertical) {
  horizontalFit = _horizontal;
  verticalFit = _vertical;
  Layout::MarkDirty();
}

void ContentSizeFitter::SetLayout() {
  RectTransform* rt = Transform();
  FitMode fits[2] = {horizontalFit, verticalFit};
  // Width is handled before height, so a wanted height that depends on the width is asked for
  // after the new width is set.
  for (int axis = 0; axis < 2; ++axis) {
    if (fits[axis] == FitMode::Unconstrained) continue;
    float want = fits[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    float now = axis == 0 ? rt->Size().x : rt->Size().y;
    // A size already within the tolerance is not written again.
    if (std::fabs(now - want) > 1e-3f) rt->SetSizeWithCurrentAnchors(axis, want);
  }
}

}  // namespace engine
