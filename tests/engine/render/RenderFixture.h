#pragma once
// A headless display on top of a fresh engine core: a small screen whose canvas unit is one pixel, the
// renderer hooked into the frame loop, and helpers to build objects and read back drawn pixels.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Texture.h"
#include "engine/render/Display.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/UiRenderer.h"
#include "tests/engine/core/CoreFixture.h"

class RenderFixture : public CoreFixture {
 protected:
  // Tests that need another screen set these before SetUp runs.
  int W = 200;
  int H = 200;

  void SetUp() override {
    CoreFixture::SetUp();
    engine::RegisterRenderComponents();
    engine::Display::Settings s;
    s.Headless = !window;
    s.ScreenWidth = W;
    s.ScreenHeight = H;
    s.DesignHeight = float(H);
    s.ForceSoftware = software;
    std::string error;
    ASSERT_TRUE(engine::Display::Open(s, error)) << error;
    engine::UiRenderer::Install();
    engine::UiRenderer::SetClearColor(engine::Color::Black());
  }
  void TearDown() override {
    engine::UiRenderer::Uninstall();
    engine::Display::Close();
    engine::RenderAssets::Reset();
    CoreFixture::TearDown();
  }

  // An object under _parent (or a root) placed by its centre, in canvas units = pixels, y up.
  engine::GameObject* Box(const std::string& _name, engine::Vector2 _centre, engine::Vector2 _size,
                          engine::GameObject* _parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(_name, _parent);
    engine::RectTransform* t = o->Transform();
    if (!_parent) {
      // Roots sit in the canvas with their anchors at its centre: move the anchor to bottom-left.
      t->SetAnchorMin({0, 0});
      t->SetAnchorMax({0, 0});
    }
    t->SetSizeDelta(_size);
    t->SetAnchoredPosition(_centre);
    return o;
  }

  // Draws one frame and reads the whole screen.
  engine::Texture Frame() {
    Frames(1);
    engine::Texture t;
    EXPECT_TRUE(engine::ScreenCapture::ReadPixels({0, 0, W, H}, t));
    return t;
  }

  bool software = false;
  bool window = false;  // a real window (the platform's video driver) rather than headless
};

// A colour as bytes, compared with a tolerance for filtering and rounding.
inline ::testing::AssertionResult Near(engine::Color32 _got, engine::Color32 _want, int _tolerance = 6) {
  auto d = [](uint8_t _a, uint8_t _b) { return std::abs(int(_a) - int(_b)); };
  if (d(_got.r, _want.r) <= _tolerance && d(_got.g, _want.g) <= _tolerance && d(_got.b, _want.b) <= _tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(_got.r) << "," << int(_got.g) << "," << int(_got.b)
                                       << ") want (" << int(_want.r) << "," << int(_want.g) << "," << int(_want.b) << ")";
}
