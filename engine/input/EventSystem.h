#pragma once
// Turns raw pointer presses, moves and releases into handler calls (see the I...Handler interfaces).
//
// A handler is a component implementing one of the interfaces; an event goes to the hit object or its
// nearest ancestor that has an active and enabled handler for it, and to every such handler on that
// object. Press: pointer down, then the potential-drag notice to the drag handler. Move: past the drag
// threshold the drag handler begins a drag, the press handler (if it is another object) is released and
// loses its click, and every further move is a drag. Release: pointer up to the press handler, click when
// the release is over the same handler and no drag happened, end drag.
//
// Sections: pointer input; handler lookup and delivery; state.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class EventSystem {
 public:
  // --- pointer input (screen pixels, y up); Input calls these in the frame's input phase ---
  static void PointerDown(int64_t _id, Vector2 _screen);
  static void PointerMove(int64_t _id, Vector2 _screen);
  static void PointerUp(int64_t _id, Vector2 _screen);
  // Releases every pressed pointer where it is (no clicks): used when input is reset.
  static void CancelAll();

  // Distance in screen pixels a pressed pointer travels before a drag begins.
  static float DragThreshold() { return dragThreshold; }
  static void SetDragThreshold(float _pixels) { dragThreshold = _pixels; }

  // The record of a pressed pointer, or nullptr.
  static const PointerEventData* Pressed(int64_t _id);
  static bool AnyPressed();

  // --- handler lookup and delivery ---
  // The object, from _start upwards, with an active and enabled component implementing I.
  template <class I>
  static GameObject* GetEventHandler(GameObject* _start) {
    for (GameObject* o = _start; o; o = o->Parent())
      if (HasHandler<I>(o)) return o;
    return nullptr;
  }
  template <class I>
  static bool HasHandler(const GameObject* _o) {
    for (auto& c : _o->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
  }
  // Calls _call on every active and enabled I handler of _target. Handlers may destroy or disable
  // anything, so the list is taken first and each entry re-checked before its call. A handler that
  // throws is logged with the object's path and disabled; the others are still called.
  template <class I, class F>
  static bool Execute(GameObject* _target, F&& _call) {
    if (!_target) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : _target->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    Guard::Scope scope(_target->Id());
    for (auto& h : handlers)
      if (Component* c = h.Get(); c && c->IsActiveAndEnabled())
        Guard::CallComponent(c->Id(), I::CALL, [&] { _call(*dynamic_cast<I*>(c)); });
    return !handlers.empty();
  }
  // Delivers to the nearest handler from _start upwards and returns its object (none: nobody, or the
  // handler destroyed it).
  template <class I, class F>
  static Ref<GameObject> ExecuteHierarchy(GameObject* _start, F&& _call) {
    Ref<GameObject> target(GetEventHandler<I>(_start));
    if (target) Execute<I>(target.Get(), _call);
    return target;
  }

  static void Reset();

 private:
  struct Pointer {
    int64_t Id = 0;
    PointerEventData Data;
  };
  static Pointer* Find(int64_t _id);
  static void Release(Pointer& _p, bool _allowClick);

  static inline float dragThreshold = 10;
  static inline std::vector<Pointer> pointers;
};

}  // namespace engine
