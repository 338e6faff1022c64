// Sections: settings; position; drag hooks; movement; bounds.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// In viewport units: gaps and shifts up to about this size count as rounding noise, not as
// movement or as being out of bounds.
constexpr float EPSILON = 1e-3f;
// Below this speed (viewport units per second) a gliding or springing view stops.
constexpr float REST_SPEED = 1;
constexpr float SNAP_DISTANCE = 0.5f;

float& On(Vector2& _v, int _axis) { return _axis == 0 ? _v.x : _v.y; }
float On(const Vector2& _v, int _axis) { return _axis == 0 ? _v.x : _v.y; }
float MinOn(const Rect& _r, int _axis) { return _axis == 0 ? _r.x : _r.y; }
float SizeOn(const Rect& _r, int _axis) { return _axis == 0 ? _r.width : _r.height; }

}  // namespace

// --- settings ---

void ScrollView::Visit(FieldVisitor& _v) {
  _v.Field("content", content);
  _v.Field("viewport", viewport);
  _v.Field("horizontal", horizontal);
  _v.Field("vertical", vertical);
  _v.Field("movementType", movementType);
  _v.Field("elasticity", elasticity);
  _v.Field("inertia", inertia);
  _v.Field("decelerationRate", decelerationRate);
  _v.Field("horizontalScrollbar", horizontalScrollbar);
  _v.Field("verticalScrollbar", verticalScrollbar);
}

RectTransform* ScrollView::Viewport() const {
  RectTransform* v = viewport.Get();
  return v ? v : Transform();
}

// The listener is attached in OnEnable and removed in OnDisable, so a live view is cycled through
// both around the swap. That also ends a running drag and clears the velocity.
void ScrollView::SetHorizontalScrollbar(Scrollbar* _s) {
  bool live = IsActiveAndEnabled();
  if (live) OnDisable();
  horizontalScrollbar = _s;
  if (live) OnEnable();
}

void ScrollView::SetVerticalScrollbar(Scrollbar* _s) {
  bool live = IsActiveAndEnabled();
  if (live) OnDisable();
  verticalScrollbar = _s;
  if (live) OnEnable();
}

void ScrollView::OnEnable() {
  Layout::Register(this);
  if (Scrollbar* s = horizontalScrollbar.Get()) {
    // Remembers which bar the listener was added to, so OnDisable removes it from that one even if
    // the setting has changed since.
    listenedHorizontal = s;
    horizontalListener = s->OnValueChanged.AddListener(this, [this](float _v) { SetHorizontalNormalizedPosition(_v); });
  }
  if (Scrollbar* s = verticalScrollbar.Get()) {
    listenedVertical = s;
    verticalListener = s->OnValueChanged.AddListener(this, [this](float _v) { SetVerticalNormalizedPosition(_v); });
  }
  // Makes the next LateUpdate sync the scrollbars and record a starting point without raising
  // OnValueChanged.
  havePrev = false;
}

void ScrollView::OnDisable() {
  Layout::Unregister(this);
  if (Scrollbar* s = listenedHorizontal.Get()) s->OnValueChanged.RemoveListener(horizontalListener);
  if (Scrollbar* s = listenedVertical.Get()) s->OnValueChanged.RemoveListener(verticalListener);
  listenedHorizontal.Reset();
  listenedVertical.Reset();
  // Later OnDrag calls of the same gesture are ignored until a new OnBeginDrag sets the start
  // points again.
  dragging = false;
  velocity = {};
}

// --- position ---

float ScrollView::NormalizedOn(int _axis) {
  UpdateBounds();
  float hidden = SizeOn(contentBounds, _axis) - SizeOn(viewBounds, _axis);
  float past = MinOn(viewBounds, _axis) - MinOn(contentBounds, _axis);
  // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
  if (hidden <= EPSILON) return past > EPSILON ? 1.f : 0.f;
  // With 300 units of content in a view of 100, hidden is 200; a bottom edge 50 below the view's
  // gives 50 / 200 = 0.25. Not clamped: an overshoot reads below 0 or above 1.
  return past / hidden;
}

void ScrollView::SetNormalizedOn(int _axis, float _v) {
  if (!content) return;
  UpdateBounds();
  float hidden = SizeOn(contentBounds, _axis) - SizeOn(viewBounds, _axis);
  // The inverse of NormalizedOn: 0.25 with 200 hidden and the view starting at 0 wants the
  // content's edge at -50; if it is at -80, the shift is +30. With nothing hidden, _v has no
  // effect.
  float wantMin = MinOn(viewBounds, _axis) - _v * hidden;
  Vector2 shift;
  On(shift, _axis) = wantMin - MinOn(contentBounds, _axis);
  if (std::fabs(On(shift, _axis)) < EPSILON) return;
  MoveContent(shift);
  // Otherwise a glide in progress would carry the content off the position just set.
  On(velocity, _axis) = 0;
  UpdateBounds();
}

void ScrollView::SetNormalizedPosition(Vector2 _p) {
  SetNormalizedOn(0, _p.x);
  SetNormalizedOn(1, _p.y);
}

// --- drag hooks ---

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollView::OnBeginDrag(PointerEventData& _e) {
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  // Both start points are kept in viewport space, so OnDrag can compare them directly whatever the
  // scale or rotation above.
  pointerStartLocal = Viewport()->ScreenToLocal(_e.Position);
  contentStartView = ContentViewPosition();
  dragging = true;
}

void ScrollView::OnDrag(PointerEventData& _e) {
  if (!dragging || !IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 pointerDelta = Viewport()->ScreenToLocal(_e.Position) - pointerStartLocal;
  // The target is worked out from the start of the drag, not from the last event, so rubber-band
  // damping does not pile up. If the finger has moved 30 and the content already 20, the shift is
  // 10.
  Vector2 shift = contentStartView + pointerDelta - ContentViewPosition();
  if (!horizontal) shift.x = 0;
  if (!vertical) shift.y = 0;
  // CalculateOffset gives the way back to the edge, and adding it stops the content exactly there.
  // Elastic then returns a damped part of the overshoot; the offset points inwards, hence the
  // subtraction. Unrestricted gets a zero offset and moves freely.
  Vector2 offset = CalculateOffset(shift);
  shift += offset;
  if (movementType == MovementType::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (On(offset, axis) != 0) On(shift, axis) -= RubberDelta(On(offset, axis), SizeOn(viewBounds, axis));
  MoveContent(shift);
}

// The velocity is kept: LateUpdate turns it into the glide.
void ScrollView::OnEndDrag(PointerEventData&) { dragging = false; }

// --- movement ---

void ScrollView::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  bool outOfBounds = std::fabs(offset.x) > EPSILON || std::fabs(offset.y) > EPSILON;
  if (!dragging && dt > 0 && (outOfBounds || velocity != Vector2{})) {
    Vector2 shift;
    for (int axis = 0; axis < 2; ++axis) {
      // A reference into velocity, so what the branches and SmoothDamp write carries over to the
      // next frame.
      float& v = On(velocity, axis);
      if (!AxisOn(axis)) {
        v = 0;
        continue;
      }
      float off = On(offset, axis);
      if (movementType == MovementType::Elastic && std::fabs(off) > EPSILON) {
        float p = On(ContentViewPosition(), axis);
        // p + off is where the content touches the edge. A glide that crossed the edge enters the
        // spring with its remaining speed, so it swings out a little before returning.
        float next = SmoothDamp(p, p + off, v, elasticity, dt);
        On(shift, axis) = next - p;
        // Within half a unit: land exactly on the edge instead of creeping towards it for ever.
        if (std::fabs(off - On(shift, axis)) < SNAP_DISTANCE) {
          On(shift, axis) = off;
          v = 0;
        }
      } else if (movementType == MovementType::Elastic && off != 0 && v == 0) {
        On(shift, axis) = off;  // a rounding error's worth outside: settle it
      } else if (inertia) {
        // The rate is the share of speed left after one second, and the power makes it independent
        // of frame length: at 0.135, half a second leaves about 0.367, in one step or in several.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < REST_SPEED) v = 0;
        On(shift, axis) = v * dt;
      } else {
        v = 0;
      }
    }
    // Tested with the shift included, so a glide stops at the edge in the same frame, and content
    // left outside by a resize is brought back at once.
    if (movementType == MovementType::Clamped) shift += CalculateOffset(shift);
    MoveContent(shift);
  }
  if (dragging && inertia && dt > 0) {
    Vector2 now = ContentViewPosition();
    Vector2 measured = (now - prevPosition) / dt;
    // Blends in a tenth of the measured speed per 10 ms: 20% at a 0.02 s frame, all of it from 0.1
    // s. One jerky frame does not decide the glide, and holding the finger still lets the speed
    // die away.
    velocity = Vector2::Lerp(velocity, measured, std::min(1.f, dt * 10));
  }
  UpdateBounds();
  Vector2 position = ContentViewPosition();
  if (!havePrev || viewBounds != prevViewBounds || contentBounds != prevContentBounds || position != prevPosition) {
    UpdateScrollbars();
    bool first = !havePrev;
    // Stored before listeners run, so a listener that moves the view causes another report next
    // frame instead of being missed.
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    prevPosition = position;
    havePrev = true;
    if (!first) OnValueChanged.Invoke(NormalizedPosition());
  }
}

void ScrollView::SetLayout() {
  if (!content) return;
  UpdateBounds();
  // The previous bounds are left alone, so LateUpdate still sees a changed layout and reports it.
  UpdateScrollbars();
}

void ScrollView::UpdateScrollbars() {
  // Reads the stored bounds, so callers run UpdateBounds first.
  Vector2 offset = CalculateOffset({});
  Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar) continue;
    float contentSize = SizeOn(contentBounds, axis);
    // An overshoot shortens the handle: a view of 100 on content of 400 gives 0.25, and pulled 20
    // past an edge it gives 80 / 400 = 0.2.
    float visible = SizeOn(viewBounds, axis) - std::fabs(On(offset, axis));
    bar->SetSize(contentSize > 0 ? std::clamp(visible / contentSize, 0.f, 1.f) : 1.f);
    // Silent on purpose: the bar clamps to 0..1, so a notification during an overshoot would come
    // back through the listener and pull the content to the edge.
    bar->SetValueWithoutNotify(NormalizedOn(axis));
  }
}

// Needs content to be set; the callers check that first.
Vector2 ScrollView::ContentViewPosition() const { return Viewport()->WorldToLocal(content->WorldPosition()); }

// Moves the content by a viewport-space delta, whatever lies between the viewport and the content.
void ScrollView::MoveContent(Vector2 _viewDelta) {
  if (std::fabs(_viewDelta.x) < 1e-6f && std::fabs(_viewDelta.y) < 1e-6f) return;
  RectTransform* c = content.Get();
  GameObject* parent = c->Owner()->Parent();
  // Transformed as vectors, so scale and rotation apply but translation does not. A delta of 10
  // under a content parent scaled by 2 becomes 5 in the parent's space.
  Vector2 world = Viewport()->LocalToWorldMatrix().ApplyVector(_viewDelta);
  Vector2 local = parent ? parent->Transform()->LocalToWorldMatrix().Inverse().ApplyVector(world) : world;
  c->SetAnchoredPosition(c->AnchoredPosition() + local);
}

// How far a finger's overshoot shows: it grows ever more slowly and never reaches the view's size.
float ScrollView::RubberDelta(float _overStretch, float _viewSize) {
  if (_viewSize <= 0) return 0;
  // An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
  float shown = (1 - 1 / (std::fabs(_overStretch) * 0.55f / _viewSize + 1)) * _viewSize;
  return _overStretch < 0 ? -shown : shown;
}

// A critically damped spring towards _target, reaching it in about _smoothTime.
float ScrollView::SmoothDamp(float _current, float _target, float& _speed, float _smoothTime, float _dt) {
  // Keeps an elasticity of zero from dividing by zero; the spring then closes almost the whole gap
  // in one ordinary frame.
  float smooth = std::max(0.0001f, _smoothTime);
  float omega = 2 / smooth;
  float x = omega * _dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = _current - _target;
  float temp = (_speed + omega * change) * _dt;
  _speed = (_speed - omega * temp) * decay;
  float next = _target + (change + temp) * decay;
  // Never overshoot the target.
  if ((_target - _current > 0) == (next > _target)) {
    next = _target;
    _speed = 0;
  }
  return next;
}

// --- bounds ---

void ScrollView::UpdateBounds() {
  RectTransform* view = Viewport();
  viewBounds = view->GetRect();
  if (!content) {
    // Equal bounds make every offset and hidden length zero.
    contentBounds = viewBounds;
    return;
  }
  Vector2 corners[4];
  // Content may be scaled or rotated against the viewport, so all four corners are converted and
  // the upright box around them is used.
  content->GetWorldCorners(corners);
  Vector2 lo = view->WorldToLocal(corners[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    Vector2 p = view->WorldToLocal(corners[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Rect c{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // A content smaller than the view counts as view-sized, grown around its pivot, so it rests where
  // its pivot puts it (pivot at the top: a short list sits at the top).
  Vector2 pivot = content->Pivot();
  if (float excess = viewBounds.width - c.width; excess > 0) {
    c.x -= excess * pivot.x;
    c.width = viewBounds.width;
  }
  // View 100, content 40, pivot.y 1: the excess of 60 goes entirely below, and the top edge stays.
  // With pivot.y 0.5, 30 goes to each side.
  if (float excess = viewBounds.height - c.height; excess > 0) {
    c.y -= excess * pivot.y;
    c.height = viewBounds.height;
  }
  contentBounds = c;
}

// The move that would bring the content (shifted by _delta) back inside the view's edges.
Vector2 ScrollView::CalculateOffset(Vector2 _delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!AxisOn(axis)) continue;
    float lo = MinOn(contentBounds, axis) + On(_delta, axis);
    float hi = lo + SizeOn(contentBounds, axis);
    float viewLo = MinOn(viewBounds, axis), viewHi = viewLo + SizeOn(viewBounds, axis);
    // View 0..100 and content -10..290 shifted by 30 gives lo = 20 and an offset of -20.
    // UpdateBounds makes content at least view-sized, so, rounding aside, only one edge can be
    // inside the view.
    if (lo > viewLo) On(offset, axis) = viewLo - lo;
    else if (hi < viewHi) On(offset, axis) = viewHi - hi;
  }
  return offset;
}

}  // namespace engine
