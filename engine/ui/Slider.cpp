#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

float Axis(Vector2 _v, int _axis) { return _axis == 0 ? _v.x : _v.y; }

// Sets one axis of both anchors, leaving the other axis alone; writes only what changes.
void SetAnchorsOnAxis(RectTransform* _rt, int _axis, float _min, float _max) {
  Vector2 amin = _rt->AnchorMin(), amax = _rt->AnchorMax();
  (_axis == 0 ? amin.x : amin.y) = _min;
  (_axis == 0 ? amax.x : amax.y) = _max;
  if (amin != _rt->AnchorMin()) _rt->SetAnchorMin(amin);
  if (amax != _rt->AnchorMax()) _rt->SetAnchorMax(amax);
}

}  // namespace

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
  value = Clean(value);
  UpdateVisuals();
}

float Slider::Clean(float _v) const {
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
  int axis = AxisOf(direction);
  float t = NormalizedValue();
  bool reversed = IsReversed(direction);
  if (RectTransform* fill = fillRect.Get()) {
    if (reversed) SetAnchorsOnAxis(fill, axis, 1 - t, 1);
    else SetAnchorsOnAxis(fill, axis, 0, t);
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - t : t;
    SetAnchorsOnAxis(handle, axis, at, at);
  }
}

RectTransform* Slider::Track() const {
  if (RectTransform* h = handleRect.Get(); h && h->Owner()->Parent()) return h->Owner()->Parent()->Transform();
  if (RectTransform* f = fillRect.Get(); f && f->Owner()->Parent()) return f->Owner()->Parent()->Transform();
  return Transform();
}

void Slider::FollowPointer(Vector2 _screen) {
  RectTransform* track = Track();
  int axis = AxisOf(direction);
  Rect r = track->GetRect();
  float length = axis == 0 ? r.width : r.height;
  if (length <= 0) return;
  float along = Axis(track->ScreenToLocal(_screen), axis) - grabOffset - (axis == 0 ? r.x : r.y);
  float t = std::clamp(along / length, 0.f, 1.f);
  SetNormalizedValue(IsReversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& _e) {
  Selectable::OnPointerDown(_e);
  if (!IsInteractable()) return;
  grabOffset = 0;
  RectTransform* handle = handleRect.Get();
  if (handle && handle->ContainsScreenPoint(_e.Position)) {
    // Grabbed by the handle: keep the finger where it took hold.
    RectTransform* track = Track();
    int axis = AxisOf(direction);
    Vector2 centre = track->WorldToLocal(handle->LocalToWorld(handle->GetRect().Center()));
    grabOffset = Axis(track->ScreenToLocal(_e.Position), axis) - Axis(centre, axis);
    return;
  }
  FollowPointer(_e.Position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& _e) { _e.UseDragThreshold = false; }

void Slider::OnDrag(PointerEventData& _e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  FollowPointer(_e.Position);
}

}  // namespace engine
