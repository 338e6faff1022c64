#pragma once
// InputFixture plus the layout phase, for tests of controls that lay themselves out.
#include "engine/ui/Layout.h"
#include "tests/engine/input/InputFixture.h"

class UiFixture : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    engine::Layout::Reset();
    engine::Layout::Install();
  }
  void TearDown() override {
    InputFixture::TearDown();
    engine::Layout::Reset();
  }
  // A plain rectangle (no graphic) under _parent, anchored at the parent's lower-left.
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
  // World-space bounds of an object's rectangle.
  static engine::Rect WorldRect(engine::GameObject* _o) {
    engine::Vector2 c[4];
    _o->Transform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
};
