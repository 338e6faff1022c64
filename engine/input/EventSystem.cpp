#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IInitializePotentialDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/Raycaster.h"

namespace engine {

EventSystem::Pointer* EventSystem::Find(int64_t _id) {
  for (Pointer& p : pointers)
    if (p.Id == _id) return &p;
  return nullptr;
}

const PointerEventData* EventSystem::Pressed(int64_t _id) {
  Pointer* p = Find(_id);
  return p ? &p->Data : nullptr;
}

bool EventSystem::AnyPressed() { return !pointers.empty(); }

void EventSystem::PointerDown(int64_t _id, Vector2 _screen) {
  if (Pointer* old = Find(_id)) Release(*old, false);  // a lost release: never leave a press dangling
  pointers.push_back({_id, {}});
  // Handlers can press other pointers and grow the list; the record is found by id after each call.
  auto data = [&]() -> PointerEventData& { return Find(_id)->Data; };
  {
    PointerEventData& d = data();
    d.PointerId = _id;
    d.Position = d.PressPosition = _screen;
    d.EligibleForClick = true;
    GameObject* hit = Raycaster::Raycast(_screen).Object;
    d.Hit = d.PressHit = Ref<GameObject>(hit);
  }
  // Held by handle: the handler may destroy its own object.
  Ref<GameObject> pressed(GetEventHandler<IPointerDownHandler>(data().Hit.Get()));
  data().PressHandler = pressed;
  Execute<IPointerDownHandler>(pressed.Get(), [&](IPointerDownHandler& _h) {
    if (Find(_id)) _h.OnPointerDown(data());
  });
  if (!Find(_id)) return;
  // An object that only handles clicks still owns the press, so that its click can fire.
  if (pressed.IsNone()) data().PressHandler = Ref<GameObject>(GetEventHandler<IPointerClickHandler>(data().Hit.Get()));
  GameObject* drag = GetEventHandler<IDragHandler>(data().Hit.Get());
  data().DragHandler = Ref<GameObject>(drag);
  Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& _h) {
    if (Find(_id)) _h.OnInitializePotentialDrag(data());
  });
}

void EventSystem::PointerMove(int64_t _id, Vector2 _screen) {
  Pointer* p = Find(_id);
  if (!p) return;  // hovering: nothing listens to it
  PointerEventData& d0 = p->Data;
  if (_screen == d0.Position) return;
  d0.Delta = _screen - d0.Position;
  d0.Position = _screen;
  d0.Hit = Ref<GameObject>(Raycaster::Raycast(_screen).Object);
  auto data = [&]() -> PointerEventData& { return Find(_id)->Data; };

  if (!d0.Dragging && d0.DragHandler) {
    Vector2 moved = _screen - d0.PressPosition;
    if (!d0.UseDragThreshold || moved.Length() >= dragThreshold) {
      d0.Dragging = true;
      d0.EligibleForClick = false;
      Execute<IBeginDragHandler>(d0.DragHandler.Get(), [&](IBeginDragHandler& _h) {
        if (Find(_id)) _h.OnBeginDrag(data());
      });
      if (!Find(_id)) return;
    }
  }
  if (!data().Dragging) return;
  // The drag takes the pointer over: a button under it is released without a click.
  if (data().PressHandler && data().PressHandler != data().DragHandler) {
    GameObject* press = data().PressHandler.Get();
    data().PressHandler.Reset();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& _h) {
      if (Find(_id)) _h.OnPointerUp(data());
    });
    if (!Find(_id)) return;
  }
  Execute<IDragHandler>(data().DragHandler.Get(), [&](IDragHandler& _h) {
    if (Find(_id)) _h.OnDrag(data());
  });
}

void EventSystem::PointerUp(int64_t _id, Vector2 _screen) {
  if (!Find(_id)) return;
  PointerMove(_id, _screen);  // the release may carry a last movement
  if (Pointer* p = Find(_id)) {
    // What lies under the finger may have changed since it last moved (a cover was shown).
    p->Data.Hit = Ref<GameObject>(Raycaster::Raycast(_screen).Object);
    Release(*p, true);
  }
}

// Ends a press: pointer up, click (when allowed and earned), end drag; then forgets the pointer. The
// record is moved out first so that handlers may start a new press with the same id.
void EventSystem::Release(Pointer& _p, bool _allowClick) {
  PointerEventData d = _p.Data;
  int64_t id = _p.Id;
  std::erase_if(pointers, [&](const Pointer& _q) { return _q.Id == id; });
  GameObject* press = d.PressHandler.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& _h) { _h.OnPointerUp(d); });
  if (_allowClick && d.EligibleForClick && press && d.PressHandler) {
    // Decided on what was under the finger when it lifted, before pointer-up handlers changed anything.
    GameObject* clickHere = GetEventHandler<IPointerClickHandler>(d.Hit.Get());
    if (clickHere == d.PressHandler.Get())
      Execute<IPointerClickHandler>(clickHere, [&](IPointerClickHandler& _h) { _h.OnPointerClick(d); });
  }
  if (d.Dragging && d.DragHandler)
    Execute<IEndDragHandler>(d.DragHandler.Get(), [&](IEndDragHandler& _h) { _h.OnEndDrag(d); });
}

void EventSystem::CancelAll() {
  while (!pointers.empty()) Release(pointers.front(), false);
}

void EventSystem::Reset() {
  pointers.clear();
  dragThreshold = 10;
}

}  // namespace engine
