#pragma once
// Base of the controls a player presses (button, toggle, slider, drop-down, scrollbar): the interactable
// flag, the target graphic and its tints, and the pressed state.
//
// The tint is multiplied into the target graphic's colour: normal, pressed while a pointer holds the
// control, disabled while it is not interactable (its own flag off, or a canvas group above it with
// interactable off). The graphic's own colour is remembered, and a colour someone else writes into the
// graphic becomes the new base. Press and release arrive as the virtual OnPointerDown / OnPointerUp,
// which derived controls extend (call the base first).
//
// SetInteractable is deliberately not virtual: it is the one path for the flag, and a control that
// reacts to it overrides OnSetInteractable instead, so the reaction runs whichever type the caller holds
// (a derived button switched off through a Button& reacts as it would through its own type).
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/render/Graphic.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool Interactable() const { return interactable; }
  // Every write reaches OnSetInteractable, also one that leaves the value as it was.
  void SetInteractable(bool _on);
  // The own flag, and every canvas group above allowing interaction; what controls check before acting.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed; }

  Graphic* TargetGraphic() const { return targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* _g);
  Color NormalColor() const { return normalColor; }
  Color PressedColor() const { return pressedColor; }
  Color DisabledColor() const { return disabledColor; }
  void SetNormalColor(Color _c);
  void SetPressedColor(Color _c);
  void SetDisabledColor(Color _c);

  void OnPointerDown(PointerEventData& _e) override;
  void OnPointerUp(PointerEventData& _e) override;

  void Visit(FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Called by SetInteractable on every write, before the flag is stored and the tint follows it, so a
  // release reported from here still reads the control as it was. The base does nothing.
  virtual void OnSetInteractable(bool /*_on*/) {}
  // Follows canvas groups that change interactable under the control.
  void LateUpdate() override;
  void ApplyTint();

 private:
  enum class Look { Normal, Pressed, Disabled };
  Look CurrentLook() const;

  ObjectRef<Graphic> targetGraphic;
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

  bool pressed = false;
  Look shown = Look::Normal;
  bool tintApplied = false;
  Ref<Graphic> tinted;  // the graphic the base colour belongs to
  Color baseColor;
  Color written;        // what this control last wrote into the graphic
};

}  // namespace engine
