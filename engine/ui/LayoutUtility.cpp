/*
 * Answers what size a rectangle asks for, from its LayoutElement first and its layout group
 * second. Group totals are those stored by the group's last CalculateLayout, which is why Layout
 * calculates the deepest controllers first.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

const LayoutElement* ElementOf(const RectTransform* _rt) {
  auto* e = _rt->Owner()->GetComponent<LayoutElement>();
  return e && e->IsActiveAndEnabled() ? e : nullptr;
}
const HorizontalOrVerticalLayoutGroup* GroupOf(const RectTransform* _rt) {
  auto* g = _rt->Owner()->GetComponent<HorizontalOrVerticalLayoutGroup>();
  return g && g->IsActiveAndEnabled() ? g : nullptr;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* _rt, int _axis) {
  if (auto* e = ElementOf(_rt); e && e->Min(_axis) >= 0) return e->Min(_axis);
  if (auto* g = GroupOf(_rt)) return g->TotalMin(_axis);
  return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform* _rt, int _axis) {
  float pref = 0;
  if (auto* g = GroupOf(_rt)) pref = g->TotalPreferred(_axis);
  if (auto* e = ElementOf(_rt); e && e->Preferred(_axis) >= 0) pref = e->Preferred(_axis);
  // The minimum wins over a smaller preferred size, even one set on the element: preferred 40 with
  // minimum 60 gives 60.
  return std::max(pref, GetMinSize(_rt, _axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* _rt, int _axis) {
  if (auto* e = ElementOf(_rt); e && e->Flexible(_axis) >= 0) return e->Flexible(_axis);
  if (auto* g = GroupOf(_rt)) return g->TotalFlexible(_axis);
  return 0;
}

bool LayoutUtility::TakesPartInLayout(const GameObject* _o) {
  if (!_o->ActiveInHierarchy()) return false;
  auto* e = _o->GetComponent<LayoutElement>();
  // Enabled is enough here, as the object is already known to be active; a disabled element cannot
  // take it out of layout.
  return !(e && e->Enabled() && e->IgnoreLayout());
}

}  // namespace engine
