// The RenderTest scene (fixtures/scenes/RenderTest.xml) played on a 1080 x 1920 headless screen: a
// split-alpha sheet made here as a colour JPEG and a greyscale mask PNG, a turned and scaled image, a
// masked child, a label with a colour tag, a link and an inline sprite, and a particle burst. Pixels of
// the capture are checked at chosen points; the capture is also written out as a PNG to look at.
#include <cmath>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/render/Text.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

const Color32 BACKGROUND{0x30, 0x10, 0x40, 255};

// Colour: the disc's warm gradient on the left, a magenta bar on the right; no alpha channel.
// Mask: a soft-edged circle on the left and the bar's rectangle on the right.
struct Sheet {
  std::shared_ptr<Texture> Colour, Alpha;
  std::vector<uint8_t> Jpeg, Png;

  Sheet() {
    Texture c = Texture::Create(256, 128, TextureFormat::RGB24).Value();
    Texture a = Texture::Create(256, 128, TextureFormat::Alpha8).Value();
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 256; ++x) {
        if (x < 128) {
          float d = std::hypot(x + 0.5f - 64, y + 0.5f - 64);
          c.SetPixel(x, y, {255, uint8_t(200 - d), 40, 255});
          a.SetPixel(x, y, {0, 0, 0, Color::ToByte(std::clamp(60.5f - d, 0.f, 1.f))});
        } else {
          c.SetPixel(x, y, {220, 40, 200, 255});
          a.SetPixel(x, y, {0, 0, 0, uint8_t(y >= 32 && y < 96 ? 255 : 0)});
        }
      }
    // Through the real codecs: the colour as a JPEG, the mask as a greyscale PNG.
    Jpeg = c.EncodeToJPG(90).Value();
    Png = a.EncodeToPNG().Value();
    Colour = std::make_shared<Texture>();
    Alpha = std::make_shared<Texture>();
    EXPECT_TRUE(Colour->LoadImage(Jpeg).Ok());
    EXPECT_TRUE(Alpha->LoadImage(Png).Ok());
    EXPECT_EQ(Colour->Format(), TextureFormat::RGB24);
  }
};

class RenderTestScene : public RenderFixture {
 protected:
  void SetUp() override {
    W = 1080;
    H = 1920;
    RenderFixture::SetUp();
    Display::Close();  // reopen at the design height of the game
    Display::Settings s;
    s.Headless = true;
    s.ScreenWidth = W;
    s.ScreenHeight = H;
    std::string error;
    ASSERT_TRUE(Display::Open(s, error)) << error;
    RenderAssets::SetSpriteResolver([this](const SpriteRef& _ref) -> std::shared_ptr<Sprite> {
      if (_ref.Sheet != "RenderSheet") return nullptr;
      if (_ref.Name == "Disc") return std::make_shared<Sprite>("Disc", sheet.Colour, Rect{0, 0, 128, 128}, Vector2{64, 64}, sheet.Alpha);
      if (_ref.Name == "Bar") return std::make_shared<Sprite>("Bar", sheet.Colour, Rect{128, 32, 128, 64}, Vector2{64, 32}, sheet.Alpha);
      return nullptr;
    });
    scenes["RenderTest"] = std::string(DAZZLE_SOURCE_DIR) + "/tests/engine/render/fixtures/scenes/RenderTest.xml";
  }
  Sheet sheet;
};

}  // namespace

TEST_F(RenderTestScene, EveryFeatureShowsAtItsPlace) {
  LogCapture log;
  auto op = SceneManager::LoadSceneAsync("RenderTest");
  Frames(12);
  ASSERT_TRUE(op->IsDone && !op->Failed) << op->Error;
  EXPECT_FALSE(log.Contains("not found"));
  Texture f;
  ASSERT_TRUE(ScreenCapture::ReadPixels({0, 0, W, H}, f));
  std::ofstream(std::string(DAZZLE_CONTENT_BUILD_DIR) + "/../render_test_capture.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(f.EncodeToPNG().Value().data()), std::streamsize(f.EncodeToPNG().Value().size()));

  // Split alpha: the disc's colour inside the circle, the background where the mask is clear.
  EXPECT_TRUE(Near(f.GetPixel(270, 1500), {255, 200, 40, 255}, 12));
  EXPECT_TRUE(Near(f.GetPixel(270 + 170, 1500 + 170), BACKGROUND));
  EXPECT_TRUE(Near(f.GetPixel(270 + 185, 1500), {255, 140, 40, 255}, 40)) << "near the rim, still inside";
  int bled = 0;  // the bar's texels sit right next to the disc in the sheet: filtering must not reach them
  for (int x = 460; x < 480; ++x)
    for (int y = 1400; y < 1600; ++y)
      if (Color32 c = f.GetPixel(x, y); c.r > 90 && c.b > 90 && c.g < 60) ++bled;
  EXPECT_EQ(bled, 0);

  // The bar, 300 x 150 after scaling, turned 30 degrees about its centre.
  auto along = [](float _a, float _b) {
    const float c = std::cos(float(M_PI) / 6), s = std::sin(float(M_PI) / 6);
    return std::pair<int, int>{int(810 + _a * c - _b * s), int(1500 + _a * s + _b * c)};
  };
  for (auto [a, b, inside] : {std::tuple{0.f, 0.f, true}, {120.f, 0.f, true}, {-120.f, 50.f, true},
                              {0.f, 100.f, false}, {170.f, 0.f, false}, {60.f, -90.f, false}}) {
    auto [x, y] = along(a, b);
    EXPECT_TRUE(Near(f.GetPixel(x, y), inside ? Color32{220, 40, 200, 255} : BACKGROUND, 12)) << a << "," << b;
  }

  // The mask keeps its child between x 240 and 840.
  EXPECT_TRUE(Near(f.GetPixel(300, 1000), {0x20, 0xC0, 0x40, 255}));
  EXPECT_TRUE(Near(f.GetPixel(830, 1000), {0x20, 0xC0, 0x40, 255}));
  EXPECT_TRUE(Near(f.GetPixel(200, 1000), BACKGROUND));
  EXPECT_TRUE(Near(f.GetPixel(880, 1000), BACKGROUND));

  // The label: cyan in the tagged word, the link found by its screen position, the sprite in the line.
  Text* label = SceneManager::Find("Canvas/Label")->GetComponent<Text>();
  const TextLayout& l = label->Layout();
  Vector2 topLeft{40, 770};  // the label's rectangle spans x 40..1040 and y 470..770
  int cyan = 0, white = 0;
  for (const PlacedRun& r : l.Runs)
    for (int x = int(topLeft.x + r.X); x < int(topLeft.x + r.X + r.Width); ++x)
      for (int y = int(topLeft.y - r.Baseline); y < int(topLeft.y - r.Top); ++y) {
        Color32 c = f.GetPixel(x, y);
        if (r.Text == "here" && c.r < 60 && c.g > 180 && c.b > 180) ++cyan;
        if (r.Text == "here" && c.r > 180 && c.g > 180 && c.b > 180) ++white;
      }
  EXPECT_GT(cyan, 300);
  EXPECT_EQ(white, 0);
  ASSERT_EQ(l.Links.size(), 1u);
  Vector2 help{topLeft.x + l.Links[0].Box.Center().x, topLeft.y - l.Links[0].Box.Center().y};
  EXPECT_EQ(label->FindLink(help), "help");
  EXPECT_EQ(label->FindLink(help + Vector2{0, 200}), "");
  const PlacedRun* sprite = nullptr;
  for (const PlacedRun& r : l.Runs)
    if (r.IsSprite) sprite = &r;
  ASSERT_TRUE(sprite);
  Vector2 sc{topLeft.x + sprite->X + sprite->Width / 2, topLeft.y - sprite->Top - sprite->SpriteHeight / 2};
  EXPECT_TRUE(Near(f.GetPixel(int(sc.x), int(sc.y)), {255, 200, 40, 255}, 12));

  // Sparkles around their emitter, nothing of them far away.
  int bright = 0;
  for (int y = 50; y < 450; y += 2)
    for (int x = 340; x < 740; x += 2) {
      Color32 c = f.GetPixel(x, y);
      if (c.r > 150 && c.g > 120) ++bright;
    }
  EXPECT_GT(bright, 100);
  EXPECT_TRUE(Near(f.GetPixel(100, 250), BACKGROUND));
}
