/*
 * Every change of the on/off value, from a click, the setters or the group, passes through Set,
 * which updates group, check graphic and listeners in that order. Membership follows the enabled
 * state: enabling registers, disabling unregisters, and a group assigned while disabled is only
 * stored until OnEnable.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Visit(FieldVisitor& _v) {
  Selectable::Visit(_v);
  _v.Field("isOn", isOn);
  _v.Field("group", group);
  _v.Field("checkGraphic", checkGraphic);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowCheck();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.Get()) {
    g->Register(this);
    registeredWith = g;
    if (isOn && g->IsActiveAndEnabled()) g->NotifyToggleOn(this, true);
  }
  ShowCheck();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  // Uses registeredWith, not group, so the toggle leaves the list it actually joined even if the
  // two have come to differ.
  if (ToggleGroup* g = registeredWith.Get()) g->Unregister(this);
  registeredWith.Reset();
}

bool Toggle::InActiveGroup() const {
  ToggleGroup* g = group.Get();
  return g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
}

void Toggle::SetGroup(ToggleGroup* _group) {
  if (ToggleGroup* old = registeredWith.Get()) old->Unregister(this);
  registeredWith.Reset();
  group = _group;
  if (!_group || !IsActiveAndEnabled()) return;
  _group->Register(this);
  registeredWith = _group;
  if (isOn && _group->IsActiveAndEnabled()) _group->NotifyToggleOn(this, true);
}

void Toggle::SetCheckGraphic(Graphic* _g) {
  checkGraphic = _g;
  ShowCheck();
}

void Toggle::Set(bool _on, bool _notify) {
  if (_on == isOn) return;
  ToggleGroup* g = InActiveGroup() ? group.Get() : nullptr;
  // The group keeps its one toggle on, unless it may be switched off or the group itself is clearing.
  if (!_on && g && !g->AllowSwitchOff() && !g->Releasing()) {
    // With A on and B off, A.Set(false) finds no other member on and returns with isOn, graphic
    // and listeners untouched.
    bool anotherOn = false;
    for (Toggle* t : g->Toggles()) anotherOn = anotherOn || (t != this && t->isOn);
    if (!anotherOn) return;
  }
  // Stored before the group is told, so a listener that sets the same value again returns at once.
  isOn = _on;
  if (isOn && g) g->NotifyToggleOn(this, _notify);
  ShowCheck();
  if (_notify) OnValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::ShowCheck() {
  if (Graphic* g = checkGraphic.Get()) g->SetEnabled(isOn);
}

}  // namespace engine
