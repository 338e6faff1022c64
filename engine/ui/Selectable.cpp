/*
 * Tints a graphic to show whether a control is normal, pressed or disabled. CurrentLook picks the
 * state, and ApplyTint multiplies its colour into baseColor and keeps the result in written.
 * Comparing the graphic with written separates the control's own tint from a colour set elsewhere,
 * so tints do not stack and disabling can restore the base.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/render/CanvasGroup.h"

namespace engine {

void Selectable::Visit(FieldVisitor& _v) {
  _v.Field("interactable", interactable);
  _v.Field("targetGraphic", targetGraphic);
  _v.Field("normalColor", normalColor);
  _v.Field("pressedColor", pressedColor);
  _v.Field("disabledColor", disabledColor);
}

// A control without a named target graphic tints the graphic on its own object.
void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed = false;
  // Leave the graphic as it was authored: a hidden control shows no state.
  if (Graphic* g = tinted.Get(); g && tintApplied && g->GetColor() == written) g->SetColor(baseColor);
  tintApplied = false;
}

void Selectable::LateUpdate() {
  // A colour written by other code does not trigger this; the next ApplyTint adopts it as the
  // base.
  if (CurrentLook() != shown || !tintApplied) ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Of(Owner()).Interactable; }

void Selectable::SetInteractable(bool _on) {
  OnSetInteractable(_on);
  if (interactable == _on) return;
  interactable = _on;
  if (IsActiveAndEnabled()) ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* _g) {
  if (Graphic* old = tinted.Get(); old && tintApplied && old->GetColor() == written) old->SetColor(baseColor);
  // Forces ApplyTint to take the new graphic's current colour as its base.
  tintApplied = false;
  targetGraphic = _g;
  if (IsActiveAndEnabled()) ApplyTint();
}

void Selectable::SetNormalColor(Color _c) { normalColor = _c; if (IsActiveAndEnabled()) ApplyTint(); }
void Selectable::SetPressedColor(Color _c) { pressedColor = _c; if (IsActiveAndEnabled()) ApplyTint(); }
void Selectable::SetDisabledColor(Color _c) { disabledColor = _c; if (IsActiveAndEnabled()) ApplyTint(); }

void Selectable::OnPointerDown(PointerEventData&) {
  pressed = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed = false;
  ApplyTint();
}

Selectable::Look Selectable::CurrentLook() const {
  // Disabled wins over pressed, but pressed is kept: a control re-enabled while held looks pressed
  // again.
  if (!IsInteractable()) return Look::Disabled;
  return pressed ? Look::Pressed : Look::Normal;
}

void Selectable::ApplyTint() {
  shown = CurrentLook();
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (tinted.Get() != g || !tintApplied || g->GetColor() != written) {
    // First tint, or the colour was changed by someone else: that colour is the base now.
    baseColor = g->GetColor();
    tinted = g;
  }
  Color tint = shown == Look::Disabled ? disabledColor : shown == Look::Pressed ? pressedColor : normalColor;
  // A base of 0.5 pressed at 0.784 shows 0.392; on release it still matches written, so the base
  // stays 0.5 and a white normal tint restores it.
  written = baseColor * tint;
  tintApplied = true;
  if (g->GetColor() != written) g->SetColor(written);
}

}  // namespace engine
