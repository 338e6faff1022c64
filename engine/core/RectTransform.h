#pragma once
// The rectangle every object has: where it sits in its parent's rectangle and how big it is.
//
// A child's rectangle comes from its parent's: the anchors mark fractions of the parent's rectangle;
// the size is the anchored span plus sizeDelta; anchoredPosition places the pivot relative to the anchor
// reference point (the anchors interpolated by the pivot). Root objects sit in the canvas rectangle
// (Screen::CanvasSize, pivot at its centre). Rotation is about z only; scale has three components but only
// x and y affect drawing. World values are cached and recomputed lazily after a change.
#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return anchorMin; }
  Vector2 AnchorMax() const { return anchorMax; }
  Vector2 Pivot() const { return pivot; }
  Vector2 AnchoredPosition() const { return anchoredPosition; }
  Vector2 SizeDelta() const { return sizeDelta; }
  Vector3 LocalScale() const { return localScale; }
  // Rotation about z in degrees, as set.
  float LocalRotation() const { return localRotation; }
  // The same angle folded into 0..360.
  float LocalEulerZ() const;

  void SetAnchorMin(Vector2 _v);
  void SetAnchorMax(Vector2 _v);
  void SetPivot(Vector2 _v);
  void SetAnchoredPosition(Vector2 _v);
  void SetSizeDelta(Vector2 _v);
  void SetLocalScale(Vector3 _v);
  void SetLocalRotation(float _degrees);
  // Stretches over the parent: anchors 0..1, no size delta.
  void Stretch();
  // Sets the size along one axis by adjusting sizeDelta for the current anchors.
  void SetSizeWithCurrentAnchors(int _axis, float _size);

  // Position of the pivot relative to the parent's pivot (z is kept as set).
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 _v);

  // The rectangle in local space (origin at the pivot).
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }

  // World (canvas) space.
  const Affine2& LocalToWorldMatrix() const;
  Vector2 WorldPosition() const;
  void SetWorldPosition(Vector2 _world);
  float WorldRotation() const;
  Vector2 LossyScale() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector2 _out[4]) const;

  Vector2 WorldToLocal(Vector2 _world) const;
  Vector2 LocalToWorld(Vector2 _local) const;
  Vector2 ScreenToLocal(Vector2 _screen) const;
  Vector2 LocalToScreen(Vector2 _local) const;
  // Whether a screen point falls inside the rectangle (rotation and scale included).
  bool ContainsScreenPoint(Vector2 _screen) const;

  void Visit(FieldVisitor& _v) override;

  // Marks this subtree's cached values stale (called on any change here or in an ancestor), and the
  // frame as changed (Activity). Setters that write the value already there mark nothing.
  void MarkDirty();
  // Bumped whenever any rectangle anywhere changes; layout and drawing use it to skip idle frames.
  static uint64_t Version() { return version; }

 private:
  friend class GameObject;

  template <typename T>
  void Write(T& _field, const T& _value);
  void Recompute() const;
  Rect ParentRect() const;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;
  float localZ = 0;

  mutable bool dirty = true;
  mutable uint64_t screenGeneration = 0;
  mutable Rect rect;
  mutable Vector2 localPivotPosition;  // pivot relative to parent's pivot
  mutable Affine2 world;
  static inline uint64_t version = 1;
};

}  // namespace engine
