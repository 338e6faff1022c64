#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle, in the order a component receives it:
//   Awake      once, when its object is first active in the hierarchy (at creation if it is active)
//   OnEnable   each time it becomes enabled and active in the hierarchy (right after Awake the first time)
//   Start      once, before its first Update: at the start of the next update stage after it was enabled
//   Update     every frame while enabled and active, in the order components were enabled
//   LateUpdate every frame after tweens ran
//   OnDisable  each time it stops being enabled and active (deactivation, destruction, scene unload)
//   OnDestroy  once, when it is destroyed (only if it was awoken)
// Update and LateUpdate run in every frame the loop runs. In real time the loop rests while nothing
// changes (Activity): a component that follows something (a control's tint, a scroll view's bars) is
// called in the frames a change brings, but one that moves things by the clock alone must keep frames
// coming itself, with a tween or a task's Delay (or Activity::RequestFrame while it moves), or it stands
// still until something else wakes the loop.
// Within one object components are notified in the order they were added; a subtree is notified parent
// before children, children in sibling order. A call that throws is logged with the object's path and the
// component is disabled (OnDestroy: only logged); see Guard.
#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class RectTransform;

namespace detail {
// The scene reader records where it built a component; _file outlives every component (it is interned).
void SetAuthoredAt(Component* _c, const std::string* _file, int _line);
}  // namespace detail

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* Owner() const { return owner; }
  RectTransform* Transform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool _enabled);
  // Enabled, on an object that is active in the hierarchy, and awoken.
  bool IsActiveAndEnabled() const;

  // Authored fields; see FieldVisitor.
  virtual void Visit(FieldVisitor& _v) {}
  // The registered type name (as written in scene files), or "" for unregistered types.
  const std::string& TypeName() const { return typeName; }

  template <class T>
  T* GetComponent() const;

  // Where it was authored, "<file>:<line>" of its element in a scene or template file, or "" for a
  // component made in code.
  std::string AuthoredAt() const;
  // " (in <file>:<line>)", or "": the end of a log line about something the file names (a sprite that
  // is not found), so the line says which file asked for it.
  std::string AuthoredSuffix() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions tell the frame loop that this type has nothing to do every frame, so it is dropped
  // from that list after the first call.
  virtual void Update() { noopCaller = this; }
  virtual void LateUpdate() { noopCaller = this; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class ComponentSystem;
  friend class ComponentRegistry;
  friend void detail::SetAuthoredAt(Component*, const std::string*, int);

  // Runs one of the calls above, guarded: a failure is logged with the object's path and handled as
  // Guard's policy for the call says. The call may destroy the component: nothing of it is touched
  // afterwards unless it still lives.
  template <void (Component::*CALL)()>
  void Run(const char* _name, Guard::Policy _policy = Guard::Policy::Disable);

  GameObject* owner = nullptr;
  std::string typeName;
  const std::string* authoredFile = nullptr;
  int32_t authoredLine = 0;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool live = false;          // received OnEnable and not yet OnDisable
  bool destroyed = false;
  uint8_t phases = 3;         // per-frame lists it may still be in: 1 update, 2 late update
  static inline Component* noopCaller = nullptr;
  int32_t updateIndex = -1;   // place in the update list while live
  int32_t lateIndex = -1;     // place in the late-update list while live
};

}  // namespace engine
