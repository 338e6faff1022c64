/*
 * Holds the joined toggles in joining order and switches them through Toggle::Set, which calls
 * back into NotifyToggleOn when one goes on. While releasing is raised, Set skips its check that
 * one member must stay on. Queries go through Toggles, which prunes dead handles first and returns
 * a separate vector.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Visit(FieldVisitor& _v) { _v.Field("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::OnEnable() { EnsureValidState(); }
void ToggleGroup::Start() { EnsureValidState(); }

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::erase_if(toggles, [](const Ref<Toggle>& _t) { return _t.IsNone(); });
  std::vector<Toggle*> out;
  out.reserve(toggles.size());
  for (auto& t : toggles) out.push_back(t.Get());
  return out;
}

void ToggleGroup::Register(Toggle* _t) {
  for (auto& t : toggles)
    if (t.Get() == _t) return;
  toggles.emplace_back(_t);
}

void ToggleGroup::Unregister(Toggle* _t) {
  std::erase_if(toggles, [&](const Ref<Toggle>& _r) { return _r.Get() == _t || _r.IsNone(); });
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : Toggles())
    if (t->IsOn()) on.push_back(t);
  return on;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* _t, bool _notify) {
  // Listeners may change the membership: walk a snapshot and skip handles that died meanwhile.
  std::vector<Ref<Toggle>> members(toggles.begin(), toggles.end());
  // Restoring the earlier value, rather than false, keeps the flag raised for an outer pass when a
  // listener starts a nested one.
  bool was = releasing;
  releasing = true;
  for (auto& r : members)
    if (Toggle* t = r.Get(); t && t != _t && t->IsOn()) t->Set(false, _notify);
  releasing = was;
}

void ToggleGroup::SetAllTogglesOff(bool _notify) {
  std::vector<Ref<Toggle>> members(toggles.begin(), toggles.end());
  bool was = releasing;
  // With switching off disallowed and A and B on, A would go off but B, then the last one on,
  // would refuse without this flag.
  releasing = true;
  for (auto& r : members)
    if (Toggle* t = r.Get()) t->Set(false, _notify);
  releasing = was;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> members = Toggles();
  if (members.empty()) return;
  std::vector<Toggle*> on = ActiveToggles();
  if (on.empty()) {
    if (!allowSwitchOff) members.front()->SetIsOn(true);
    return;
  }
  // With A off and B and C on, B stays on and C goes off; only C's listeners are called.
  if (on.size() > 1) NotifyToggleOn(on.front(), true);
}

}  // namespace engine
