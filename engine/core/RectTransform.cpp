/*
 * Works out where a rectangle lies in its parent and in the canvas, and caches the result. Setters
 * change the inputs and mark the subtree stale through MarkDirty; reads of derived values go
 * through Recompute, which brings the ancestors up to date before it derives the local rectangle
 * and the world matrix. A clean node therefore has clean ancestors, and MarkDirty relies on this
 * to stop early.
 */
#include "engine/core/RectTransform.h"

#include <cmath>

#include "engine/core/Activity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// World space starts at a canvas corner while root rectangles are centred: on an 800 by 600
// canvas, local (0, 0) lands on (400, 300) and the corner (-400, -300) of CanvasRect on (0, 0).
Affine2 CanvasMatrix() {
  Vector2 c = Screen::CanvasSize() * 0.5f;
  return Affine2::Trs(c, 0, {1, 1});
}

Rect CanvasRect() {
  Vector2 s = Screen::CanvasSize();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

}  // namespace

float RectTransform::LocalEulerZ() const {
  float a = std::fmod(localRotation, 360.f);
  // fmod keeps the sign, so -450 gives -90 here and comes out as 270.
  return a < 0 ? a + 360.f : a;
}

void RectTransform::MarkDirty() {
  // Counted before the early return, so a further change to an already stale node still shows in
  // Version and Activity.
  ++version;
  Activity::MarkChanged();
  if (dirty) return;  // a clean node never has a clean ancestor of a dirty one: descendants are dirty too
  dirty = true;
  if (!Owner()) return;
  for (GameObject* c : Owner()->Children()) c->Transform()->MarkDirty();
}

// A write of the value already there changes nothing, so nothing is recomputed or drawn again: layout
// and controls write their values every time they run, and an idle screen must stay idle.
template <typename T>
void RectTransform::Write(T& _field, const T& _value) {
  if (_field == _value) return;
  _field = _value;
  MarkDirty();
}

void RectTransform::SetAnchorMin(Vector2 _v) { Write(anchorMin, _v); }
void RectTransform::SetAnchorMax(Vector2 _v) { Write(anchorMax, _v); }
void RectTransform::SetPivot(Vector2 _v) { Write(pivot, _v); }
void RectTransform::SetAnchoredPosition(Vector2 _v) { Write(anchoredPosition, _v); }
void RectTransform::SetSizeDelta(Vector2 _v) { Write(sizeDelta, _v); }
void RectTransform::SetLocalScale(Vector3 _v) { Write(localScale, _v); }
void RectTransform::SetLocalRotation(float _degrees) { Write(localRotation, _degrees); }

void RectTransform::Stretch() {
  if (anchorMin == Vector2{0, 0} && anchorMax == Vector2{1, 1} && sizeDelta == Vector2{0, 0} &&
      anchoredPosition == Vector2{0, 0})
    return;
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
  MarkDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(int _axis, float _size) {
  Rect p = ParentRect();
  Vector2 v = sizeDelta;
  // With a parent 200 wide and anchors at 0.25 and 0.75 the span is 100, so a size of 150 stores a
  // delta of 50. An _axis other than 0 means y.
  if (_axis == 0) v.x = _size - (anchorMax.x - anchorMin.x) * p.width;
  else v.y = _size - (anchorMax.y - anchorMin.y) * p.height;
  Write(sizeDelta, v);
}

Rect RectTransform::ParentRect() const {
  GameObject* o = Owner();
  if (o && o->Parent()) return o->Parent()->Transform()->GetRect();
  return CanvasRect();
}

void RectTransform::Recompute() const {
  if (screenGeneration != Screen::Generation()) {
    dirty = true;  // the canvas changed size since this rectangle was computed
    screenGeneration = Screen::Generation();
  }
  if (!dirty) return;
  GameObject* o = Owner();
  Rect p = ParentRect();
  Vector2 span{(anchorMax.x - anchorMin.x) * p.width, (anchorMax.y - anchorMin.y) * p.height};
  Vector2 size = span + sizeDelta;
  // Example in x: parent from -100 to 100, anchors 0 and 1, pivot 0.25, sizeDelta -20,
  // anchoredPosition 0. The reference point is -50, the width 180 and rect.x -45, so the edges
  // fall at -95 and 85.
  Vector2 ref{p.x + p.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
              p.y + p.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  localPivotPosition = ref + anchoredPosition;
  rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Affine2 parentWorld = (o && o->Parent()) ? o->Parent()->Transform()->LocalToWorldMatrix() : CanvasMatrix();
  world = parentWorld * Affine2::Trs(localPivotPosition, localRotation, {localScale.x, localScale.y});
  dirty = false;
}

Rect RectTransform::GetRect() const {
  Recompute();
  return rect;
}

Vector3 RectTransform::LocalPosition() const {
  Recompute();
  return {localPivotPosition.x, localPivotPosition.y, localZ};
}

void RectTransform::SetLocalPosition(Vector3 _v) {
  Recompute();
  // Recompute has just made the cached pivot agree with anchoredPosition, so their difference is
  // the anchor reference point. With that at -100, a local x of -70 stores 30.
  Vector2 ref = localPivotPosition - anchoredPosition;
  Vector2 anchored = _v.XY() - ref;
  if (anchored == anchoredPosition && _v.z == localZ) return;
  anchoredPosition = anchored;
  localZ = _v.z;
  MarkDirty();
}

const Affine2& RectTransform::LocalToWorldMatrix() const {
  Recompute();
  return world;
}

Vector2 RectTransform::WorldPosition() const { return LocalToWorldMatrix().Apply({0, 0}); }

void RectTransform::SetWorldPosition(Vector2 _world) {
  GameObject* o = Owner();
  Affine2 parentWorld = (o && o->Parent()) ? o->Parent()->Transform()->LocalToWorldMatrix() : CanvasMatrix();
  Vector2 local = parentWorld.Inverse().Apply(_world);
  SetLocalPosition({local.x, local.y, localZ});
}

float RectTransform::WorldRotation() const { return LocalToWorldMatrix().RotationDegrees(); }
Vector2 RectTransform::LossyScale() const { return LocalToWorldMatrix().Scale(); }

void RectTransform::GetWorldCorners(Vector2 _out[4]) const {
  // Fetching the matrix first also refreshes rect, which is read directly below.
  const Affine2& m = LocalToWorldMatrix();
  _out[0] = m.Apply({rect.x, rect.y});
  _out[1] = m.Apply({rect.x, rect.YMax()});
  _out[2] = m.Apply({rect.XMax(), rect.YMax()});
  _out[3] = m.Apply({rect.XMax(), rect.y});
}

Vector2 RectTransform::WorldToLocal(Vector2 _world) const { return LocalToWorldMatrix().Inverse().Apply(_world); }
Vector2 RectTransform::LocalToWorld(Vector2 _local) const { return LocalToWorldMatrix().Apply(_local); }
Vector2 RectTransform::ScreenToLocal(Vector2 _screen) const { return WorldToLocal(Screen::ScreenToWorld(_screen)); }
Vector2 RectTransform::LocalToScreen(Vector2 _local) const { return Screen::WorldToScreen(LocalToWorld(_local)); }

bool RectTransform::ContainsScreenPoint(Vector2 _screen) const {
  // In local space the rectangle is axis-aligned, so four comparisons are enough; points on an
  // edge count as inside.
  Vector2 p = ScreenToLocal(_screen);
  Rect r = GetRect();
  return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

void RectTransform::Visit(FieldVisitor& _v) {
  _v.Field("anchorMin", anchorMin);
  _v.Field("anchorMax", anchorMax);
  _v.Field("pivot", pivot);
  _v.Field("anchoredPosition", anchoredPosition);
  _v.Field("sizeDelta", sizeDelta);
  _v.Field("localScale", localScale);
  _v.Field("rotation", localRotation);
  _v.Field("z", localZ);
  // The visitor writes the fields directly, past Write, so the cache is marked stale here whether
  // or not a value changed.
  MarkDirty();
}

}  // namespace engine
