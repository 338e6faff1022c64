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
  // World-space bounds of an object's rectangle.
  static engine::Rect WorldRect(engine::GameObject* _o) {
    engine::Vector2 c[4];
    _o->Transform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
};
