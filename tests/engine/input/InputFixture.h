#pragma once
// CoreFixture plus the input phase, and helpers to build touchable boxes and press them. The screen is
// 1080x1920 with a 1920-high canvas, so canvas units and screen pixels coincide.
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "tests/engine/core/CoreFixture.h"

// Every pointer event it hears, as "Name.Event", in one journal shared by all recorders.
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
  }
  void OnPointerDown(engine::PointerEventData&) override { Note("Down"); }
  void OnPointerUp(engine::PointerEventData&) override { Note("Up"); }
  void OnPointerClick(engine::PointerEventData&) override { Note("Click"); }

 protected:
  void Note(const char* _what) { Journal().push_back(Name() + "." + _what); }
};

class DragRecorder : public PointerRecorder,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(engine::PointerEventData& _e) override {
    Note("Drag");
    LastDelta = _e.Delta;
    LastPosition = _e.Position;
  }
  void OnEndDrag(engine::PointerEventData&) override { Note("EndDrag"); }
  engine::Vector2 LastDelta, LastPosition;
};

class InputFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    engine::Input::Reset();
    engine::Input::Install();
    PointerRecorder::Journal().clear();
  }
  void TearDown() override {
    engine::Input::Reset();
    CoreFixture::TearDown();
  }

  // A root object filling the screen, with a canvas of the given order.
  engine::GameObject* MakeCanvas(const std::string& _name, int _order = 0) {
    auto* o = engine::GameObject::Create(_name);
    o->AddComponent<engine::Canvas>()->SetSortingOrder(_order);
    o->Transform()->Stretch();
    return o;
  }
  // A plain rectangle (no graphic) under _parent, its centre at _center (relative to the parent's lower-left).
  engine::GameObject* MakeRect(const std::string& _name, engine::GameObject* _parent, engine::Vector2 _center,
                               engine::Vector2 _size) {
    auto* o = engine::GameObject::Create(_name, _parent);
    auto* rt = o->Transform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(_size);
    rt->SetAnchoredPosition(_center);
    return o;
  }
  // The same rectangle with a raycast-target graphic.
  engine::GameObject* MakeBox(const std::string& _name, engine::GameObject* _parent, engine::Vector2 _center,
                              engine::Vector2 _size) {
    auto* o = MakeRect(_name, _parent, _center, _size);
    o->AddComponent<engine::Graphic>();
    return o;
  }
  static engine::Vector2 CenterOf(engine::GameObject* _o) {
    engine::Vector2 c[4];
    _o->Transform()->GetWorldCorners(c);
    return engine::Screen::WorldToScreen((c[0] + c[2]) * 0.5f);
  }

  static constexpr int64_t FINGER = 7;
  void Press(engine::Vector2 _p, int64_t _id = FINGER) {
    engine::Input::FeedPointerDown(_id, _p);
    Frames(1);
  }
  void MoveTo(engine::Vector2 _p, int64_t _id = FINGER) {
    engine::Input::FeedPointerMove(_id, _p);
    Frames(1);
  }
  void Release(engine::Vector2 _p, int64_t _id = FINGER) {
    engine::Input::FeedPointerUp(_id, _p);
    Frames(1);
  }
  void Tap(engine::Vector2 _p) {
    Press(_p);
    Release(_p);
  }
  // A drag in _steps equal moves, one per frame, then a release at the end.
  void Drag(engine::Vector2 _from, engine::Vector2 _by, int _steps = 10) {
    Press(_from);
    for (int i = 1; i <= _steps; ++i) MoveTo(_from + _by * (float(i) / float(_steps)));
    Release(_from + _by);
  }
  std::vector<std::string>& Journal() { return PointerRecorder::Journal(); }
};
