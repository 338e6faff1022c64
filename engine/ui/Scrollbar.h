#pragma once
// A bar with a handle whose length is Size (a fraction of the bar) and whose place is Value (0..1 from
// the direction's start). Dragging the handle moves the value with the finger; pressing the bar
// elsewhere brings the handle's centre under the finger. Scroll views drive their scrollbars and
// follow them. The direction defaults to BottomToTop (a vertical bar, 0 at the bottom, as a scroll
// view's vertical position); a horizontal bar is authored LeftToRight.
#include "engine/core/RectTransform.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IInitializePotentialDragHandler.h"
#include "engine/ui/AxisDrag.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderDirection.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  UiEvent<float> OnValueChanged;

  float Value() const { return value; }
  void SetValue(float _v) { Set(_v, true); }
  void SetValueWithoutNotify(float _v) { Set(_v, false); }
  float Size() const { return size; }
  void SetSize(float _size);
  SliderDirection Direction() const { return direction; }
  void SetDirection(SliderDirection _d);
  RectTransform* HandleRect() const { return handleRect.Get(); }
  void SetHandleRect(RectTransform* _r);

  void OnPointerDown(PointerEventData& _e) override;
  void OnInitializePotentialDrag(PointerEventData& _e) override;
  void OnDrag(PointerEventData& _e) override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float _v, bool _notify);
  void UpdateVisuals();
  // The handle travels in its parent's rectangle and covers Size of it.
  AxisTrack Track() const;
  void Follow(std::optional<float> _v);

  ObjectRef<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::BottomToTop;
  float value = 0;
  float size = 0.2f;
  AxisDrag drag;
};

}  // namespace engine
