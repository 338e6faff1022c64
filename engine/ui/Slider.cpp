/*
 * Keeps a number within a range and shows it as a fill and a handle. Pointer positions become a
 * fraction through the drag helper, which SetNormalizedValue maps onto the range; Set then cleans
 * the value, redraws and notifies if it changed. Range and rounding changes go through Set too, so
 * the stored value follows them.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Visit(FieldVisitor& _v) {
  Selectable::Visit(_v);
  _v.Field("fillRect", fillRect);
  _v.Field("handleRect", handleRect);
  _v.Field("direction", direction);
  _v.Field("minValue", minValue);
  _v.Field("maxValue", maxValue);
  _v.Field("wholeNumbers", wholeNumbers);
  _v.Field("value", value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly, so correcting a loaded value notifies nobody.
  value = Clean(value);
  UpdateVisuals();
}

float Slider::Clean(float _v) const {
  // The limits may be given in reverse, and clamp needs them ordered. With minValue 10 and
  // maxValue 0, a value of 8 has the fraction (8 - 10) / (0 - 10) = 0.2.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float v = std::isnan(_v) ? lo : std::clamp(_v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float _v, bool _notify) {
  float v = Clean(_v);
  if (v == value) return;
  value = v;
  UpdateVisuals();
  if (_notify) OnValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float _t) { SetValue(minValue + (maxValue - minValue) * std::clamp(_t, 0.f, 1.f)); }

void Slider::SetMinValue(float _v) {
  minValue = _v;
  Set(value, true);
  // Set returns early if the value stands, yet its fraction may have moved: 5 is halfway in 0..10
  // but a quarter in 0..20.
  UpdateVisuals();
}
void Slider::SetMaxValue(float _v) {
  maxValue = _v;
  Set(value, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool _on) {
  wholeNumbers = _on;
  Set(value, true);
  UpdateVisuals();
}
void Slider::SetDirection(SliderDirection _d) {
  direction = _d;
  UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* _r) {
  fillRect = _r;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* _r) {
  handleRect = _r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // A reversed direction starts at the far anchor: 0.3 fills from 0.7 to 1.
    if (IsReversed(direction)) AxisDrag::SetAnchors(fill, direction, 1 - t, 1);
    else AxisDrag::SetAnchors(fill, direction, 0, t);
  }
  if (RectTransform* handle = handleRect.Get()) {
    // The span is asked for with size 0 because the handle marks a point, not a visible share.
    auto [from, to] = AxisDrag::HandleSpan(t, direction, 0);
    AxisDrag::SetAnchors(handle, direction, from, to);
  }
}

AxisTrack Slider::Track() const {
  return {AxisDrag::TrackOf(*this, {handleRect.Get(), fillRect.Get()}), handleRect.Get(), direction, 0};
}

void Slider::Follow(std::optional<float> _t) {
  if (_t) SetNormalizedValue(*_t);
}

void Slider::OnPointerDown(PointerEventData& _e) {
  Selectable::OnPointerDown(_e);
  if (IsInteractable()) Follow(drag.Press(Track(), _e.Position));
}

void Slider::OnInitializePotentialDrag(PointerEventData& _e) { _e.UseDragThreshold = false; }

void Slider::OnDrag(PointerEventData& _e) {
  if (IsActiveAndEnabled() && IsInteractable()) Follow(drag.Move(Track(), _e.Position));
}

}  // namespace engine
