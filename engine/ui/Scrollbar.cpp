/*
 * Turns presses and drags into a value from 0 to 1 and places the handle to match. A pointer
 * position passes through the drag helper with a freshly built Track, then Follow and Set, which
 * clamps, redraws and notifies last. Code that mirrors another state into the bar uses the silent
 * setter, which shares that path.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Scrollbar::Visit(FieldVisitor& _v) {
  Selectable::Visit(_v);
  _v.Field("handleRect", handleRect);
  _v.Field("direction", direction);
  _v.Field("value", value);
  _v.Field("size", size);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::Set(float _v, bool _notify) {
  // NaN is caught first because clamp would let it through, and as it never equals itself the
  // unchanged test would never stop it.
  float v = std::isnan(_v) ? 0.f : std::clamp(_v, 0.f, 1.f);
  if (v == value) return;
  value = v;
  UpdateVisuals();
  if (_notify) OnValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float _size) {
  float s = std::isnan(_size) ? 0.f : std::clamp(_size, 0.f, 1.f);
  if (s == size) return;
  size = s;
  UpdateVisuals();
}

void Scrollbar::SetDirection(SliderDirection _d) {
  direction = _d;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* _r) {
  handleRect = _r;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.Get();
  if (!h) return;
  auto [from, to] = AxisDrag::HandleSpan(value, direction, size);
  AxisDrag::SetAnchors(h, direction, from, to);
}

AxisTrack Scrollbar::Track() const {
  return {AxisDrag::TrackOf(*this, {handleRect.Get()}), handleRect.Get(), direction, size};
}

void Scrollbar::Follow(std::optional<float> _v) {
  // An empty result leaves the value where it is.
  if (_v) SetValue(*_v);
}

void Scrollbar::OnPointerDown(PointerEventData& _e) {
  Selectable::OnPointerDown(_e);
  if (IsInteractable()) Follow(drag.Press(Track(), _e.Position));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& _e) { _e.UseDragThreshold = false; }

void Scrollbar::OnDrag(PointerEventData& _e) {
  if (IsActiveAndEnabled() && IsInteractable()) Follow(drag.Move(Track(), _e.Position));
}

}  // namespace engine
