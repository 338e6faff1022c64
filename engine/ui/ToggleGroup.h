#pragma once
// Keeps at most one of its toggles on. Toggles join it through their group field (or SetGroup) while
// they are active. With allowSwitchOff false the group also keeps one on: when it becomes active with
// none on, its first toggle is turned on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff; }
  void SetAllowSwitchOff(bool _on) { allowSwitchOff = _on; }

  bool AnyTogglesOn() const;
  // The active members that are on (at most one, unless the group was inactive while they changed).
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* FirstActiveToggle() const;
  // Turns every member off, whatever allowSwitchOff says.
  void SetAllTogglesOff(bool _notify = true);
  // With switch-off not allowed and no member on, turns the first on; with several on, keeps the first.
  void EnsureValidState();

  // Members, in the order they joined (dead handles are dropped as they are found).
  std::vector<Toggle*> Toggles() const;

  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  friend class Toggle;
  void Register(Toggle* _t);
  void Unregister(Toggle* _t);
  // _t has just been turned on: the others go off.
  void NotifyToggleOn(Toggle* _t, bool _notify);
  bool Releasing() const { return releasing; }

  bool allowSwitchOff = false;
  mutable std::vector<Ref<Toggle>> toggles;
  bool releasing = false;
};

}  // namespace engine
