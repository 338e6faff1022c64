#pragma once
// A value between minValue and maxValue (0..1 unless set), shown by a fill rectangle that grows from
// the minimum end and a handle that sits at the value. Pressing on the track jumps the value to the
// finger; dragging moves it with the finger (pressing on the handle itself keeps the finger's offset, so
// the handle does not jump). Drags start at once, without a threshold.
//
// The value is clamped (and rounded with wholeNumbers). Value changes notify OnValueChanged, except
// through SetValueWithoutNotify; setting the same value again notifies nothing.
#include "engine/core/RectTransform.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IInitializePotentialDragHandler.h"
#include "engine/ui/AxisDrag.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderDirection.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  UiEvent<float> OnValueChanged;

  float Value() const { return value; }
  void SetValue(float _v) { Set(_v, true); }
  void SetValueWithoutNotify(float _v) { Set(_v, false); }
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float _t);

  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  // The value is clamped into the new range (and listeners hear it when it moves).
  void SetMinValue(float _v);
  void SetMaxValue(float _v);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool _on);
  SliderDirection Direction() const { return direction; }
  void SetDirection(SliderDirection _d);

  RectTransform* FillRect() const { return fillRect.Get(); }
  RectTransform* HandleRect() const { return handleRect.Get(); }
  void SetFillRect(RectTransform* _r);
  void SetHandleRect(RectTransform* _r);

  void OnPointerDown(PointerEventData& _e) override;
  void OnDrag(PointerEventData& _e) override;
  void OnInitializePotentialDrag(PointerEventData& _e) override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float _v, bool _notify);
  float Clean(float _v) const;
  void UpdateVisuals();
  // The handle (or fill) travels in its parent's rectangle; the value marks the handle's centre.
  AxisTrack Track() const;
  void Follow(std::optional<float> _t);

  ObjectRef<RectTransform> fillRect;
  ObjectRef<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  AxisDrag drag;
};

}  // namespace engine
