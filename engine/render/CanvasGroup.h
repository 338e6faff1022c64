#pragma once
// CanvasGroup: alpha multiplied down the tree, and switches for touches. A group with ignoreParentGroups
// stops the walk up: groups above it have no effect on its subtree.
#include "engine/core/Activity.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float _a) { Write(alpha, _a < 0 ? 0 : (_a > 1 ? 1 : _a)); }
  bool Interactable() const { return interactable; }
  // Controls below follow it in their LateUpdate (their tint): a change runs frames as a look does.
  void SetInteractable(bool _on) { Write(interactable, _on); }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool _on) { Write(blocksRaycasts, _on); }
  bool IgnoreParentGroups() const { return ignoreParentGroups; }
  void SetIgnoreParentGroups(bool _on) { Write(ignoreParentGroups, _on); }

  void Visit(FieldVisitor& _v) override {
    _v.Field("alpha", alpha);
    _v.Field("interactable", interactable);
    _v.Field("blocksRaycasts", blocksRaycasts);
    _v.Field("ignoreParentGroups", ignoreParentGroups);
    Activity::MarkChanged();  // the visitor may have written any of them
  }

  // The combined effect of every enabled group on an object and its ancestors.
  struct Effect {
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
  };
  static Effect Of(const GameObject* _object) {
    Effect e;
    for (const GameObject* o = _object; o; o = o->Parent()) {
      bool stop = false;
      for (auto& c : o->Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) {
          e.Alpha *= g->alpha;
          e.Interactable = e.Interactable && g->interactable;
          e.BlocksRaycasts = e.BlocksRaycasts && g->blocksRaycasts;
          stop = stop || g->ignoreParentGroups;
        }
      if (stop) break;
    }
    return e;
  }

 private:
  template <typename T>
  void Write(T& _field, T _value) {
    if (_field == _value) return;
    _field = _value;
    Activity::MarkChanged();
  }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
