// A window shown region by region (software OpenGL on X11): after frames that redraw only parts of the
// screen, the window holds what a whole present shows, at the screen's own size and scaled into a
// smaller window. It needs an X server with software GL: ctest runs it under Xvfb where xvfb-run is
// installed; anywhere else there is no such window to check.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "tests/engine/render/RenderFixture.h"

// Last: Xlib's macros (None, Status, ...) would clash with the engine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace engine;

namespace {

struct Shape {
  int W, H;
  const char* Name;
};

class PartialPresentWindow : public RenderFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    // Under Xvfb (the ctest entry sets this) the window must be there and shown region by region.
    const bool required = std::getenv("DAZZLE_REQUIRE_PARTIAL_PRESENT") != nullptr;
    // The test program runs headless unless told otherwise (SDL_VIDEODRIVER=x11).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!required && (!std::getenv("DISPLAY") || !driver || std::strcmp(driver, "x11") != 0)) GTEST_SKIP() << "no X window asked for";
    W = GetParam().W;
    H = GetParam().H;
    window = true;
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    if (required) {
      ASSERT_TRUE(engine::Display::PresentsRegions())
          << "software GL under Xvfb presents whole frames (" << engine::Display::RendererName() << ")";
    }
    if (!engine::Display::PresentsRegions()) GTEST_SKIP() << "this display presents whole frames (" << engine::Display::RendererName() << ")";
  }

  // What the X server shows in the window, as 0xRRGGBB.
  std::vector<uint32_t> WindowPixels(int& _w, int& _h) {
    SDL_Window* w = SDL_RenderGetWindow(engine::Display::Renderer());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(w, &info));
    SDL_GetWindowSizeInPixels(w, &_w, &_h);
    ::Display* x = info.info.x11.display;
    XSync(x, False);
    XImage* image = XGetImage(x, info.info.x11.window, 0, 0, unsigned(_w), unsigned(_h), AllPlanes, ZPixmap);
    std::vector<uint32_t> out;
    if (!image) return out;
    for (int y = 0; y < _h; ++y)
      for (int px = 0; px < _w; ++px) out.push_back(uint32_t(XGetPixel(image, px, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    return out;
  }

  // The number of window pixels where the two differ by more than filtering's rounding.
  static int Differences(const std::vector<uint32_t>& _a, const std::vector<uint32_t>& _b) {
    int n = 0;
    for (size_t i = 0; i < _a.size() && i < _b.size(); ++i)
      for (int shift : {0, 8, 16})
        if (std::abs(int((_a[i] >> shift) & 0xFF) - int((_b[i] >> shift) & 0xFF)) > 2) {
          ++n;
          break;
        }
    return n + int(_a.size() > _b.size() ? _a.size() - _b.size() : _b.size() - _a.size());
  }
};

TEST_P(PartialPresentWindow, FramesThatRedrawPartsShowWhatAWholePresentShows) {
  Image* back = Box("Back", {W / 2.f, H / 2.f}, {float(W), float(H)})->AddComponent<Image>();
  back->SetColor({0.2f, 0.4f, 0.8f, 1});
  Image* mover = Box("Mover", {W * 0.3f, H * 0.3f}, {W * 0.2f, H * 0.1f})->AddComponent<Image>();
  mover->SetColor({1, 0.8f, 0.1f, 1});
  Image* fader = Box("Fader", {W * 0.7f, H * 0.8f}, {W * 0.25f, H * 0.15f})->AddComponent<Image>();
  fader->SetColor({0.9f, 0.1f, 0.3f, 1});
  Frames(2);
  // Moves, a colour change and one that leaves a hole behind, each drawn as regions and shown so.
  for (int step = 1; step <= 4; ++step) {
    mover->Owner()->Transform()->SetAnchoredPosition({W * (0.3f + 0.1f * step), H * (0.3f + 0.05f * step)});
    fader->SetColor({0.9f, 0.1f * step, 0.3f, 1.f - 0.2f * step});
    Frames(1);
    ASSERT_LT(UiRenderer::LastRedrawnPixels(), int64_t(W) * H) << "step " << step << " redrew the whole screen";
  }
  int w = 0, h = 0;
  std::vector<uint32_t> partial = WindowPixels(w, h);
  ASSERT_FALSE(partial.empty());
  Activity::MarkRedrawAll();
  Frames(1);
  ASSERT_EQ(UiRenderer::LastRedrawnPixels(), int64_t(W) * H);
  std::vector<uint32_t> whole = WindowPixels(w, h);
  EXPECT_EQ(Differences(partial, whole), 0) << GetParam().Name << ": window " << w << "x" << h;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PartialPresentWindow,
                         ::testing::Values(Shape{160, 240, "the screen's own size"}, Shape{600, 1200, "scaled into the window"}),
                         [](const auto& _info) { return _info.index == 0 ? std::string("OwnSize") : std::string("Scaled"); });

}  // namespace
