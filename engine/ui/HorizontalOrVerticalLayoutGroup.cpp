/*
 * Sizes and places the children of one object in a row or a column, one axis at a time.
 * CalculateLayout adds up the children's minimum, preferred and flexible sizes into the group's
 * totals, and SetLayout shares out the real size from those totals, so it relies on the
 * CalculateLayout that ran before it. Both halves read the children through ChildSizes, which
 * keeps the totals and the sizes handed out in step. Setters only store a value and mark layout
 * dirty; nothing moves until Layout runs its passes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {

// Returns a reference so that PlaceChild can overwrite one axis of a vector and leave the other as
// it was.
float& On(Vector2& _v, int _axis) { return _axis == 0 ? _v.x : _v.y; }
float On(const Vector2& _v, int _axis) { return _axis == 0 ? _v.x : _v.y; }

}  // namespace

void HorizontalOrVerticalLayoutGroup::Visit(FieldVisitor& _v) {
  _v.Field("padding", padding);
  _v.Field("spacing", spacing);
  _v.Field("childAlignment", childAlignment);
  _v.Field("childControlWidth", childControlWidth);
  _v.Field("childControlHeight", childControlHeight);
  _v.Field("childForceExpandWidth", childForceExpandWidth);
  _v.Field("childForceExpandHeight", childForceExpandHeight);
  _v.Field("childScaleWidth", childScaleWidth);
  _v.Field("childScaleHeight", childScaleHeight);
  _v.Field("reverseArrangement", reverseArrangement);
  // The visitor can write the fields directly, past the setters, so layout is asked for here.
  Layout::MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::OnEnable() { Layout::Register(this); }
void HorizontalOrVerticalLayoutGroup::OnDisable() { Layout::Unregister(this); }

void HorizontalOrVerticalLayoutGroup::SetPadding(Padding _p) { padding = _p; Layout::MarkDirty(); }
void HorizontalOrVerticalLayoutGroup::SetSpacing(float _s) { spacing = _s; Layout::MarkDirty(); }
void HorizontalOrVerticalLayoutGroup::SetChildAlignment(ChildAlignment _a) { childAlignment = _a; Layout::MarkDirty(); }
void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool _w, bool _h) {
  childControlWidth = _w;
  childControlHeight = _h;
  Layout::MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool _w, bool _h) {
  childForceExpandWidth = _w;
  childForceExpandHeight = _h;
  Layout::MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildScale(bool _w, bool _h) {
  childScaleWidth = _w;
  childScaleHeight = _h;
  Layout::MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool _on) { reverseArrangement = _on; Layout::MarkDirty(); }

void HorizontalOrVerticalLayoutGroup::GatherChildren() {
  // Gathered afresh each time, since the list holds bare pointers that must not outlive the pass.
  rectChildren.clear();
  for (GameObject* c : Owner()->Children())
    if (LayoutUtility::TakesPartInLayout(c)) rectChildren.push_back(c->Transform());
  if (reverseArrangement) std::reverse(rectChildren.begin(), rectChildren.end());
}

// Which children take part, in order: activating, hiding or reordering one changes it.
uint64_t HorizontalOrVerticalLayoutGroup::ChildrenSignature() const {
  // Each step multiplies after mixing in a key, so the same children in another order give another
  // value. With no children the result is the nonzero seed, which differs from the initial
  // laidOutSignature of 0.
  uint64_t h = 1469598103934665603ull;
  for (GameObject* c : Owner()->Children())
    if (LayoutUtility::TakesPartInLayout(c)) h = (h ^ c->Key()) * 1099511628211ull;
  return h;
}

bool HorizontalOrVerticalLayoutGroup::NeedsLayout() { return ChildrenSignature() != laidOutSignature; }

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* _child, int _axis, float& _min, float& _pref,
                                                 float& _flex) const {
  if (ControlSize(_axis)) {
    _min = LayoutUtility::GetMinSize(_child, _axis);
    _pref = LayoutUtility::GetPreferredSize(_child, _axis);
    _flex = LayoutUtility::GetFlexibleSize(_child, _axis);
  } else {
    // With minimum equal to preferred, sharing out the room can neither shrink the child's cell
    // below its current size nor count on growing it, unless force-expand makes it flexible below.
    _min = _pref = On(_child->Size(), _axis);
    _flex = 0;
  }
  if (ForceExpand(_axis)) _flex = std::max(_flex, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout() {
  GatherChildren();
  CalcAlongAxis(0);
  CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int _axis) {
  float pad = _axis == 0 ? padding.Horizontal() : padding.Vertical();
  // True for the height of a row and the width of a column: there the largest child decides the
  // total instead of the sum.
  bool across = isVertical != (_axis == 1);  // this axis runs across the row
  float tMin = pad, tPref = pad, tFlex = 0;
  for (RectTransform* child : rectChildren) {
    float mn, pr, fl;
    ChildSizes(child, _axis, mn, pr, fl);
    // Totals count scaled sizes, because SetChildrenAlongAxis advances by childSize * scale.
    if (UseScale(_axis)) {
      float s = ScaleOf(child, _axis);
      mn *= s;
      pr *= s;
      fl *= s;
    }
    if (across) {
      tMin = std::max(mn + pad, tMin);
      tPref = std::max(pr + pad, tPref);
      tFlex = std::max(fl, tFlex);
    } else {
      tMin += mn + spacing;
      tPref += pr + spacing;
      tFlex += fl;
    }
  }
  // The loop adds a spacing after every child, one too many. Three children of 50 with spacing 10
  // and padding 20 give 20 + 180 - 10 = 190. An empty group added none, so its total stays the
  // bare padding.
  if (!across && !rectChildren.empty()) {
    tMin -= spacing;
    tPref -= spacing;
  }
  totalMin[_axis] = tMin;
  totalPreferred[_axis] = std::max(tMin, tPref);
  totalFlexible[_axis] = tFlex;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  GatherChildren();  // a parent's SetLayout may have changed what CalculateLayout saw
  SetChildrenAlongAxis(0);
  SetChildrenAlongAxis(1);
  laidOutSignature = ChildrenSignature();
}

// Width 300, content 100 and padding 10 on both sides leave a surplus of 180; an alignment factor
// of 0.5 then starts the content at 10 + 90 = 100. When the content is too big the surplus is
// negative and the start moves back by the same share.
float HorizontalOrVerticalLayoutGroup::StartOffset(int _axis, float _requiredWithoutPadding) const {
  float required = _requiredWithoutPadding + (_axis == 0 ? padding.Horizontal() : padding.Vertical());
  float available = On(Transform()->Size(), _axis);
  float surplus = available - required;
  return (_axis == 0 ? padding.Left : padding.Top) + surplus * AlignmentOnAxis(childAlignment, _axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int _axis) {
  float size = On(Transform()->Size(), _axis);
  bool across = isVertical != (_axis == 1);
  bool control = ControlSize(_axis);
  float alignment = AlignmentOnAxis(childAlignment, _axis);
  if (across) {
    float inner = size - (_axis == 0 ? padding.Horizontal() : padding.Vertical());
    for (RectTransform* child : rectChildren) {
      float mn, pr, fl;
      ChildSizes(child, _axis, mn, pr, fl);
      float scale = UseScale(_axis) ? ScaleOf(child, _axis) : 1.f;
      // A flexible child fills the inner size, any other stops at its preferred size. With inner
      // 180 and preferred 120, the first gets 180 and the second 120.
      float required = std::clamp(inner, mn, fl > 0 ? size : pr);
      float start = StartOffset(_axis, required * scale);
      if (control) {
        PlaceChild(child, _axis, start, required, true);
      } else {
        float inCell = (required - On(child->Size(), _axis)) * alignment;
        PlaceChild(child, _axis, start + inCell * scale, On(child->Size(), _axis), false);
      }
    }
    return;
  }
  float pos = _axis == 0 ? padding.Left : padding.Top;
  float flexMultiplier = 0;
  float surplus = size - totalPreferred[_axis];
  if (surplus > 0) {
    // StartOffset adds the padding itself, so it is taken out of the total first. With flexible
    // children the surplus goes into their sizes instead, and the row starts at the padding: 100
    // spare over a flexible total of 2 gives 50 per unit.
    if (totalFlexible[_axis] == 0)
      pos = StartOffset(_axis, totalPreferred[_axis] - (_axis == 0 ? padding.Horizontal() : padding.Vertical()));
    else
      flexMultiplier = surplus / totalFlexible[_axis];
  }
  // How far children grow from minimum to preferred. Totals of 100 and 200 in a size of 150 give
  // 0.5, so each child gets half of its own range. Equal totals would divide by zero, hence the
  // test.
  float minToPref = 0;
  if (totalMin[_axis] != totalPreferred[_axis])
    minToPref = std::clamp((size - totalMin[_axis]) / (totalPreferred[_axis] - totalMin[_axis]), 0.f, 1.f);
  for (RectTransform* child : rectChildren) {
    float mn, pr, fl;
    ChildSizes(child, _axis, mn, pr, fl);
    float scale = UseScale(_axis) ? ScaleOf(child, _axis) : 1.f;
    float childSize = mn + (pr - mn) * minToPref + fl * flexMultiplier;
    if (control) {
      PlaceChild(child, _axis, pos, childSize, true);
    } else {
      // The child keeps its size and is aligned inside its cell: a child of 60 in a cell of 100 at
      // 0.5 is moved by 20.
      float inCell = (childSize - On(child->Size(), _axis)) * alignment;
      PlaceChild(child, _axis, pos + inCell * scale, On(child->Size(), _axis), false);
    }
    pos += childSize * scale + spacing;
  }
}

// _pos is the distance of the child's near edge from the group's left (x) or top (y) edge.
void HorizontalOrVerticalLayoutGroup::PlaceChild(RectTransform* _child, int _axis, float _pos, float _size,
                                                 bool _setSize) const {
  float scale = UseScale(_axis) ? ScaleOf(_child, _axis) : 1.f;
  Vector2 amin = _child->AnchorMin(), amax = _child->AnchorMax();
  // Both anchors meet at the left or top edge, so the size delta set below is the child's size
  // itself.
  On(amin, _axis) = On(amax, _axis) = _axis == 0 ? 0.f : 1.f;
  if (amin != _child->AnchorMin()) _child->SetAnchorMin(amin);
  if (amax != _child->AnchorMax()) _child->SetAnchorMax(amax);
  if (_setSize) {
    Vector2 sd = _child->SizeDelta();
    On(sd, _axis) = _size;
    if (sd != _child->SizeDelta()) _child->SetSizeDelta(sd);
  }
  Vector2 pivot = _child->Pivot();
  Vector2 ap = _child->AnchoredPosition();
  // Y grows upward while _pos counts down from the top, hence the minus signs. With _pos 10, size
  // 100, scale 1 and a centred pivot, x becomes 60 and y becomes -60. Unchanged values are not
  // written, so a settled group lets Layout end its passes.
  On(ap, _axis) = _axis == 0 ? _pos + _size * pivot.x * scale : -_pos - _size * (1 - pivot.y) * scale;
  if (ap != _child->AnchoredPosition()) _child->SetAnchoredPosition(ap);
}

}  // namespace engine
