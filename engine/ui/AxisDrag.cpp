/*
 * Maps a finger's place on a track to a 0..1 value, and a value back to the span its handle
 * covers. Press starts each drag by setting the grab offset that Move then subtracts, so a Move
 * without a fresh Press would use the previous drag's offset.
 */
#include "engine/ui/AxisDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

float Along(Vector2 _v, int _axis) { return _axis == 0 ? _v.x : _v.y; }

}  // namespace

std::optional<float> AxisDrag::ValueAt(Rect _track, Vector2 _point, SliderDirection _direction, float _handleSize) {
  int axis = AxisOf(_direction);
  float length = axis == 0 ? _track.width : _track.height;
  float travel = length * (1 - _handleSize);
  // The handle's near edge, measured from the track's start. On a track 200 long from 0 with a
  // handle size of 0.25, travel is 150; a point at 100 gives 100 - 25 = 75, so t is 0.5.
  float start = Along(_point, axis) - length * _handleSize * 0.5f - (axis == 0 ? _track.x : _track.y);
  if (!(travel > 0) || !std::isfinite(start)) return std::nullopt;
  float t = std::clamp(start / travel, 0.f, 1.f);
  return IsReversed(_direction) ? 1 - t : t;
}

std::pair<float, float> AxisDrag::HandleSpan(float _value, SliderDirection _direction, float _handleSize) {
  // The inverse of ValueAt: 0.5 with a handle size of 0.25 gives 0.375 to 0.625.
  float start = (IsReversed(_direction) ? 1 - _value : _value) * (1 - _handleSize);
  return {start, start + _handleSize};
}

void AxisDrag::SetAnchors(RectTransform* _rt, SliderDirection _direction, float _min, float _max) {
  int axis = AxisOf(_direction);
  Vector2 amin = _rt->AnchorMin(), amax = _rt->AnchorMax();
  (axis == 0 ? amin.x : amin.y) = _min;
  (axis == 0 ? amax.x : amax.y) = _max;
  if (amin != _rt->AnchorMin()) _rt->SetAnchorMin(amin);
  if (amax != _rt->AnchorMax()) _rt->SetAnchorMax(amax);
}

RectTransform* AxisDrag::TrackOf(const Component& _control, std::initializer_list<RectTransform*> _parts) {
  for (RectTransform* part : _parts)
    if (part && part->Owner()->Parent()) return part->Owner()->Parent()->Transform();
  return _control.Transform();
}

std::optional<float> AxisDrag::Press(const AxisTrack& _track, Vector2 _screen) {
  grabOffset = 0;
  RectTransform* h = _track.Handle;
  if (h && h->ContainsScreenPoint(_screen)) {
    int axis = AxisOf(_track.Direction);
    // The handle's centre is in its own local space, so it goes through world space to be
    // comparable with the finger in the track's space.
    Vector2 centre = _track.Track->WorldToLocal(h->LocalToWorld(h->GetRect().Center()));
    grabOffset = Along(_track.Track->ScreenToLocal(_screen), axis) - Along(centre, axis);
    return std::nullopt;
  }
  return Move(_track, _screen);
}

std::optional<float> AxisDrag::Move(const AxisTrack& _track, Vector2 _screen) const {
  Vector2 local = _track.Track->ScreenToLocal(_screen);
  (AxisOf(_track.Direction) == 0 ? local.x : local.y) -= grabOffset;
  return ValueAt(_track.Track->GetRect(), local, _track.Direction, _track.HandleSize);
}

}  // namespace engine
