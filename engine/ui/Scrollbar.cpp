#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

float Axis(Vector2 _v, int _axis) { return _axis == 0 ? _v.x : _v.y; }

}  // namespace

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
  int axis = AxisOf(direction);
  float travel = 1 - size;
  float start = IsReversed(direction) ? (1 - value) * travel : value * travel;
  Vector2 amin = h->AnchorMin(), amax = h->AnchorMax();
  (axis == 0 ? amin.x : amin.y) = start;
  (axis == 0 ? amax.x : amax.y) = start + size;
  if (amin != h->AnchorMin()) h->SetAnchorMin(amin);
  if (amax != h->AnchorMax()) h->SetAnchorMax(amax);
}

RectTransform* Scrollbar::Track() const {
  if (RectTransform* h = handleRect.Get(); h && h->Owner()->Parent()) return h->Owner()->Parent()->Transform();
  return Transform();
}

void Scrollbar::FollowPointer(Vector2 _screen) {
  RectTransform* track = Track();
  int axis = AxisOf(direction);
  Rect r = track->GetRect();
  float length = axis == 0 ? r.width : r.height;
  float travel = length * (1 - size);
  if (travel <= 0) return;
  float centre = Axis(track->ScreenToLocal(_screen), axis) - grabOffset;
  float start = centre - length * size * 0.5f - (axis == 0 ? r.x : r.y);
  float t = std::clamp(start / travel, 0.f, 1.f);
  SetValue(IsReversed(direction) ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& _e) {
  Selectable::OnPointerDown(_e);
  if (!IsInteractable()) return;
  grabOffset = 0;
  RectTransform* h = handleRect.Get();
  if (h && h->ContainsScreenPoint(_e.Position)) {
    RectTransform* track = Track();
    int axis = AxisOf(direction);
    Vector2 centre = track->WorldToLocal(h->LocalToWorld(h->GetRect().Center()));
    grabOffset = Axis(track->ScreenToLocal(_e.Position), axis) - Axis(centre, axis);
    return;
  }
  FollowPointer(_e.Position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& _e) { _e.UseDragThreshold = false; }

void Scrollbar::OnDrag(PointerEventData& _e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  FollowPointer(_e.Position);
}

}  // namespace engine
