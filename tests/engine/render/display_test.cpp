// The headless display: frames that end finished, and the software renderer as the fallback on a
// phone-sized screen with sheet-sized art.
#include "engine/render/Display.h"

#include <SDL.h>

#include <fstream>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ADDRESS_SANITIZER = true;
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif

// Resident memory of this process in MB, from the kernel's own count.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

// A sheet of four flat quadrants (rows bottom first, as textures keep them).
std::shared_ptr<Texture> Quadrants(int _size) {
  auto t = std::make_shared<Texture>(Texture::Create(_size, _size, TextureFormat::RGB24).Value());
  for (int y = 0; y < _size; ++y)
    for (int x = 0; x < _size; ++x) {
      bool right = x >= _size / 2, top = y >= _size / 2;
      t->SetPixel(x, y, top ? (right ? Color32{250, 200, 0, 255} : Color32{0, 0, 250, 255})
                            : (right ? Color32{0, 250, 0, 255} : Color32{250, 0, 0, 255}));
    }
  t->Apply();
  return t;
}

class PhoneScreen : public RenderFixture {
 protected:
  PhoneScreen() {
    W = 1080;
    H = 1920;
  }
  // An image filling the whole screen.
  Image* FullScreen(const std::string& _name) {
    Image* img = Box(_name, {float(W) / 2, float(H) / 2}, {float(W), float(H)})->AddComponent<Image>();
    return img;
  }
};

class SoftwarePhoneScreen : public PhoneScreen {
 protected:
  SoftwarePhoneScreen() { software = true; }
};

}  // namespace

TEST_F(SoftwarePhoneScreen, DrawsSheetSizedArtAcrossTheWholeScreen) {
  ASSERT_STREQ(Display::RendererName(), "software");
  // The top half of a large sheet stretched over the screen: big triangles with large texel coordinates,
  // which the software rasteriser cannot take in one piece.
  auto sheet = Quadrants(2048);
  FullScreen("Background")->SetSprite(std::make_shared<Sprite>("Top", sheet, Rect{0, 1024, 2048, 1024}, Vector2{1024, 512}));
  // A turned sprite of the bottom-right quadrant in the middle, over the background.
  Image* turned = Box("Turned", {540, 960}, {600, 600})->AddComponent<Image>();
  turned->SetSprite(std::make_shared<Sprite>("Green", sheet, Rect{1024, 0, 1024, 1024}, Vector2{512, 512}));
  turned->Transform()->SetLocalRotation(20);

  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {0, 0, 250, 255}));     // the sheet's top-left quadrant
  EXPECT_TRUE(Near(f.GetPixel(100, 1850), {0, 0, 250, 255}));
  EXPECT_TRUE(Near(f.GetPixel(1000, 100), {250, 200, 0, 255}));  // its top-right quadrant
  EXPECT_TRUE(Near(f.GetPixel(1000, 1850), {250, 200, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(540, 960), {0, 250, 0, 255}));     // the turned sprite
  EXPECT_TRUE(Near(f.GetPixel(540, 1230), {0, 250, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(120, 960), {0, 0, 250, 255}));     // beside it, the background again
}

TEST_F(PhoneScreen, HeadlessFramesEndFinishedSoTheDriverHoldsNoBacklog) {
  // Every frame draws a sheet the driver has not seen before and lets go of the last one, as scene
  // changes do; an unfinished frame keeps its work, and the textures it used, queued in the driver.
  if (ADDRESS_SANITIZER) GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so resident memory cannot show the driver's backlog";
  Image* img = FullScreen("Changing");
  auto sprite = [](int _i) {
    auto sheet = Quadrants(1024);
    sheet->SetPixel(_i, 0, {0, 0, 0, 255});
    return std::make_shared<Sprite>("All", sheet, Rect{0, 0, 1024, 1024}, Vector2{512, 512});
  };
  for (int i = 0; i < 10; ++i) img->SetSprite(sprite(i)), Frames(1);
  double before = ResidentMb();
  for (int i = 0; i < 100; ++i) img->SetSprite(sprite(i)), Frames(1);
  double grown = ResidentMb() - before;
  EXPECT_LT(grown, 100) << "resident memory grew by " << grown << " MB over 100 frames";
}
