#pragma once
// An on/off control. A click flips it; its check graphic is shown while it is on. In a toggle group, at
// most one member is on: turning one on turns the others off, and unless the group allows switching off,
// the one that is on cannot be turned off by itself.
//
// SetIsOn notifies OnValueChanged (after the group has turned the others off); SetIsOnWithoutNotify
// changes the value, the group and the check graphic silently. Listeners hear only real changes.
#include "engine/input/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {


class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> OnValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool _on) { Set(_on, true); }
  void SetIsOnWithoutNotify(bool _on) { Set(_on, false); }

  ToggleGroup* Group() const { return group.Get(); }
  // Joins a group (leaving the old one); a toggle that is on turns the group's others off.
  void SetGroup(ToggleGroup* _group);

  Graphic* CheckGraphic() const { return checkGraphic.Get(); }
  void SetCheckGraphic(Graphic* _g);

  void OnPointerClick(PointerEventData& _e) override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool _on, bool _notify);
  bool InActiveGroup() const;
  void ShowCheck();

  bool isOn = false;
  ObjectRef<ToggleGroup> group;
  ObjectRef<Graphic> checkGraphic;
  Ref<ToggleGroup> registeredWith;
};

}  // namespace engine
