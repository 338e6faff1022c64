#pragma once
// AxisDrag: the mapping a slider and a scrollbar share between their value and a place along their
// track, and the finger's hold on the handle during a drag.
//
// The value is normalised (0 at the direction's start, 1 at its end; the control scales it to its own
// range). The handle covers HandleSize of the track (a scrollbar's Size; 0 for a slider's handle, whose
// centre marks the value), so it travels the track's length minus its own. A press on the handle keeps
// the finger's offset from the handle's centre for the rest of the drag, so the handle never jumps under
// the finger; a press elsewhere brings the handle's centre under it.
#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/SliderDirection.h"

namespace engine {

class Component;

// What a drag maps through: the rectangle the handle travels in, the handle (may be none), which way
// the value grows, and how much of the track the handle covers (0..1).
struct AxisTrack {
  RectTransform* Track = nullptr;
  RectTransform* Handle = nullptr;
  SliderDirection Direction = SliderDirection::LeftToRight;
  float HandleSize = 0;
};

class AxisDrag {
 public:
  // The value that brings the handle's centre to _point (in the same space as _track), clamped to 0..1.
  // None when the handle has no room to travel (a track of no length, a handle as long as the track) or
  // the point is not finite (a control scaled to nothing).
  static std::optional<float> ValueAt(Rect _track, Vector2 _point, SliderDirection _direction, float _handleSize);
  // The span the handle covers for _value, as fractions of the track along its axis (Min = Max for a
  // handle of size 0).
  static std::pair<float, float> HandleSpan(float _value, SliderDirection _direction, float _handleSize);
  // Sets the anchors of _rt along the direction's axis to _min.._max, leaving the other axis alone; writes
  // only what changes, so an unchanged value marks no layout dirty.
  static void SetAnchors(RectTransform* _rt, SliderDirection _direction, float _min, float _max);
  // The track of a control: the parent of the first of its parts that has one, else its own rectangle.
  static RectTransform* TrackOf(const Component& _control, std::initializer_list<RectTransform*> _parts);

  // A press at _screen. On the handle it takes hold (keeping the finger's offset) and gives none: the value
  // stays. Elsewhere it gives the value that brings the handle under the finger.
  std::optional<float> Press(const AxisTrack& _track, Vector2 _screen);
  // The value for the finger at _screen during the drag that Press began.
  std::optional<float> Move(const AxisTrack& _track, Vector2 _screen) const;

 private:
  float grabOffset = 0;  // along the axis, in the track's space: finger minus handle centre
};

}  // namespace engine
