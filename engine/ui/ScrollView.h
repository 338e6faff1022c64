#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging.
//
// Dragging moves the content with the finger along the enabled axes. Released, it glides on with the
// drag's velocity, slowing by decelerationRate per second (inertia). Past an edge, Elastic movement lets
// the content follow the finger only part of the way (more reluctantly the further it goes) and springs
// it back when released, taking about elasticity seconds; Clamped stops it at the edges; Unrestricted
// lets it go anywhere. A touch on a gliding view stops it.
//
// NormalizedPosition is (0, 0) with the content's left and bottom edges on the viewport's, (1, 1) with
// its right and top edges there; a content no bigger than the viewport rests where its pivot puts it.
// The position is readable and writable per axis (a tween drives it through the setter). OnValueChanged
// reports the position once per frame in which it moved. Scrollbars show the position and a handle sized
// by the visible fraction; dragging them scrolls the view.
//
// Movement runs in LateUpdate with the unscaled frame time, so fixed steps repeat exactly. Derived views
// extend the drag hooks (call the base first) and UpdateScrollbars.
//
// Sections: settings; position; drag hooks; movement; bounds.
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IInitializePotentialDragHandler.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<MovementType> {
  static constexpr const char* Names[] = {"Unrestricted", "Elastic", "Clamped"};
};

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public ILayoutController {
 public:
  UiEvent<Vector2> OnValueChanged;

  // --- settings ---
  RectTransform* Content() const { return content.Get(); }
  void SetContent(RectTransform* _rt) { content = _rt; }
  // The viewport; its own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* _rt) { viewport = _rt; }
  bool Horizontal() const { return horizontal; }
  bool Vertical() const { return vertical; }
  void SetHorizontal(bool _on) { horizontal = _on; }
  void SetVertical(bool _on) { vertical = _on; }
  MovementType Movement() const { return movementType; }
  void SetMovement(MovementType _m) { movementType = _m; }
  float Elasticity() const { return elasticity; }
  void SetElasticity(float _seconds) { elasticity = _seconds; }
  bool Inertia() const { return inertia; }
  void SetInertia(bool _on) { inertia = _on; }
  float DecelerationRate() const { return decelerationRate; }
  void SetDecelerationRate(float _rate) { decelerationRate = _rate; }
  Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar.Get(); }
  Scrollbar* VerticalScrollbar() const { return verticalScrollbar.Get(); }
  void SetHorizontalScrollbar(Scrollbar* _s);
  void SetVerticalScrollbar(Scrollbar* _s);

  // --- position ---
  Vector2 NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 _p);
  float HorizontalNormalizedPosition() { return NormalizedOn(0); }
  float VerticalNormalizedPosition() { return NormalizedOn(1); }
  void SetHorizontalNormalizedPosition(float _v) { SetNormalizedOn(0, _v); }
  void SetVerticalNormalizedPosition(float _v) { SetNormalizedOn(1, _v); }
  // Viewport units per second.
  Vector2 Velocity() const { return velocity; }
  void SetVelocity(Vector2 _v) { velocity = _v; }
  void StopMovement() { velocity = {}; }
  bool IsDragging() const { return dragging; }

  // --- drag hooks ---
  void OnInitializePotentialDrag(PointerEventData& _e) override;
  void OnBeginDrag(PointerEventData& _e) override;
  void OnDrag(PointerEventData& _e) override;
  void OnEndDrag(PointerEventData& _e) override;

  void SetLayout() override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Puts the scrollbars' values and handle sizes in line with the view.
  virtual void UpdateScrollbars();

 private:
  // --- movement ---
  void MoveContent(Vector2 _viewDelta);
  Vector2 ContentViewPosition() const;
  static float RubberDelta(float _overStretch, float _viewSize);
  static float SmoothDamp(float _current, float _target, float& _speed, float _smoothTime, float _dt);

  // --- bounds (viewport space) ---
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 _delta) const;
  float NormalizedOn(int _axis);
  void SetNormalizedOn(int _axis, float _v);
  bool AxisOn(int _axis) const { return _axis == 0 ? horizontal : vertical; }

  ObjectRef<RectTransform> content;
  ObjectRef<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  ObjectRef<Scrollbar> horizontalScrollbar;
  ObjectRef<Scrollbar> verticalScrollbar;

  Vector2 velocity;
  bool dragging = false;
  Vector2 pointerStartLocal;
  Vector2 contentStartView;
  Rect viewBounds, contentBounds;
  Rect prevViewBounds, prevContentBounds;
  Vector2 prevPosition;
  bool havePrev = false;
  int horizontalListener = 0, verticalListener = 0;
  Ref<Scrollbar> listenedHorizontal, listenedVertical;
};

}  // namespace engine
