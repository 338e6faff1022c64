// Images on a headless screen: split-alpha compositing, transforms, aspect, tint and GPU upload reuse.
// Each pixel test runs on the accelerated renderer and on the software fallback.
#include "engine/render/Image.h"

#include <fstream>

#include "engine/core/SceneFile.h"
#include "engine/render/Material.h"
#include "engine/render/SplitAlpha.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> Solid(int _w, int _h, TextureFormat _format, Color32 _c) {
  auto t = std::make_shared<Texture>(Texture::Create(_w, _h, _format).Value());
  for (int y = 0; y < _h; ++y)
    for (int x = 0; x < _w; ++x) t->SetPixel(x, y, _c);
  t->Apply();
  return t;
}

// Colour: left half red, right half green, no alpha. Alpha: left half opaque, right half clear.
struct SplitSheet {
  std::shared_ptr<Texture> Colour = Solid(64, 32, TextureFormat::RGB24, {200, 0, 0, 255});
  std::shared_ptr<Texture> Alpha;
  explicit SplitSheet(TextureFormat _alphaFormat) {
    for (int y = 0; y < 32; ++y)
      for (int x = 32; x < 64; ++x) Colour->SetPixel(x, y, {0, 200, 0, 255});
    Colour->Apply();
    Alpha = Solid(64, 32, _alphaFormat, {255, 255, 255, 255});
    for (int y = 0; y < 32; ++y)
      for (int x = 32; x < 64; ++x) Alpha->SetPixel(x, y, {0, 0, 0, 0});
    Alpha->Apply();
  }
};

class ImageDrawing : public RenderFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    software = GetParam();
    RenderFixture::SetUp();
  }
  // A blue backdrop under everything, so transparent pixels show as blue.
  void Backdrop() { Box("Backdrop", {100, 100}, {200, 200})->AddComponent<Image>()->SetColor({0, 0, 1, 1}); }
};

}  // namespace

TEST_P(ImageDrawing, SplitAlphaTakesAlphaFromTheSecondTexture) {
  for (TextureFormat alphaFormat : {TextureFormat::Alpha8, TextureFormat::RGB24}) {
    SceneManager::Shutdown();
    SceneManager::Init();
    Backdrop();
    SplitSheet sheet(alphaFormat);
    auto sprite = std::make_shared<Sprite>("Both", sheet.Colour, Rect{0, 0, 64, 32}, Vector2{32, 16});
    Image* img = Box("Split", {100, 100}, {128, 64})->AddComponent<Image>();
    img->SetSprite(sprite);
    auto material = std::make_shared<Material>(*Material::SplitAlpha());
    material->SetTexture(Material::ALPHA_TEX, sheet.Alpha);
    img->SetMaterial(material);
    EXPECT_FALSE(Material::SplitAlpha()->HasTexture(Material::ALPHA_TEX)) << "the shared material stays clean";

    Texture f = Frame();
    EXPECT_TRUE(Near(f.GetPixel(60, 100), {200, 0, 0, 255}));  // opaque half: the colour texture's RGB
    EXPECT_TRUE(Near(f.GetPixel(140, 100), {0, 0, 255, 255}));  // clear half: the backdrop shows through
    EXPECT_TRUE(Near(f.GetPixel(100, 150), {0, 0, 255, 255}));  // outside the image
  }
}

TEST_P(ImageDrawing, MaterialWithoutAlphaTextureDrawsTheColourTextureAsItIs) {
  Backdrop();
  SplitSheet sheet(TextureFormat::Alpha8);
  Image* img = Box("Plain", {100, 100}, {128, 64})->AddComponent<Image>();
  img->SetSprite(std::make_shared<Sprite>("Both", sheet.Colour, Rect{0, 0, 64, 32}, Vector2{32, 16}));
  img->SetMaterial(std::make_shared<Material>(*Material::SplitAlpha()));
  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(60, 100), {200, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(140, 100), {0, 200, 0, 255}));

  // With no material at all, a sprite cut from a split-alpha sheet still uses its sheet's alpha.
  img->SetMaterial(nullptr);
  img->SetSprite(std::make_shared<Sprite>("Both", sheet.Colour, Rect{0, 0, 64, 32}, Vector2{32, 16}, sheet.Alpha));
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(140, 100), {0, 0, 255, 255}));
}

TEST_P(ImageDrawing, SpriteRectSelectsPartOfTheSheetAndTintMultiplies) {
  Backdrop();
  SplitSheet sheet(TextureFormat::Alpha8);
  // The right half only (green), tinted half red: green x 0.5 red channel = no red, green kept.
  Image* img = Box("Right", {100, 100}, {40, 40})->AddComponent<Image>();
  img->SetSprite(std::make_shared<Sprite>("Right", sheet.Colour, Rect{32, 0, 32, 32}, Vector2{16, 16}));
  img->SetColor({1, 1, 1, 0.5f});
  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {0, 100, 128, 255}, 8));  // half green over half blue
}

TEST_P(ImageDrawing, RotatedAndScaledImagesFollowTheirRectangle) {
  Image* img = Box("Bar", {100, 100}, {60, 10})->AddComponent<Image>();
  img->Transform()->SetLocalRotation(90);
  img->Transform()->SetLocalScale({2, 2, 1});
  // Now 20 wide and 120 tall around the centre.
  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 45), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(f.GetPixel(100, 155), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(f.GetPixel(85, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(100, 170), {0, 0, 0, 255}));
  // Rotated 45 degrees: the corner of the unrotated box is empty, the diagonal is drawn.
  img->Transform()->SetLocalRotation(45);
  img->Transform()->SetLocalScale({1, 1, 1});
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(115, 115), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(f.GetPixel(125, 97), {0, 0, 0, 255}));
}

TEST_P(ImageDrawing, PreserveAspectFitsTheSpriteInsideTheRectangle) {
  Backdrop();
  auto tex = Solid(20, 10, TextureFormat::RGB24, {255, 255, 0, 255});
  Image* img = Box("Wide", {100, 100}, {100, 100})->AddComponent<Image>();
  img->SetSprite(Sprite::FromTexture("Wide", tex));
  img->SetPreserveAspect(true);
  EXPECT_EQ(img->DrawRect(), (Rect{-50, -25, 100, 50}));
  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 120), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(100, 135), {0, 0, 255, 255}));  // the rest of the rectangle stays empty

  img->SetNativeSize();
  EXPECT_EQ(img->Transform()->GetRect().Size(), (Vector2{20, 10}));
}

INSTANTIATE_TEST_SUITE_P(Renderers, ImageDrawing, ::testing::Values(false, true),
                         [](const auto& _info) { return _info.param ? "Software" : "Accelerated"; });

using ImageCaching = RenderFixture;

TEST_F(ImageCaching, PairsAreCombinedOnceAndAgainOnlyWhenATextureChanges) {
  SplitSheet sheet(TextureFormat::Alpha8);
  auto sprite = std::make_shared<Sprite>("Both", sheet.Colour, Rect{0, 0, 64, 32}, Vector2{32, 16}, sheet.Alpha);
  for (int i = 0; i < 3; ++i) Box("Copy " + std::to_string(i), {100, 40.f + 50 * i}, {64, 32})->AddComponent<Image>()->SetSprite(sprite);
  TextureCache& cache = Display::Textures();
  Frames(3);
  EXPECT_EQ(cache.Combinations(), 1u);
  uint64_t uploads = cache.Uploads();
  Frames(2);
  EXPECT_EQ(cache.Uploads(), uploads) << "nothing changed, nothing uploaded";
  sheet.Alpha->Apply();  // new pixels in the alpha texture
  Frames(1);
  EXPECT_EQ(cache.Combinations(), 2u);
  EXPECT_EQ(UiRenderer::LastDrawCalls(), 1) << "three quads of one texture are one draw call";
}

TEST_F(ImageCaching, GpuCopiesAreFreedOnceTheirTexturesAreGone) {
  auto tex = Solid(8, 8, TextureFormat::RGBA32, {255, 0, 0, 255});
  Image* img = Box("Red", {100, 100}, {50, 50})->AddComponent<Image>();
  img->SetSprite(Sprite::FromTexture("Red", tex));
  Frames(1);
  EXPECT_EQ(Display::Textures().Size(), 1u);
  tex->SetPixel(0, 0, {0, 255, 0, 255});
  tex->Apply();
  uint64_t before = Display::Textures().Uploads();
  Frames(1);
  EXPECT_EQ(Display::Textures().Uploads(), before + 1) << "a new version is uploaded again";
  img->SetSprite(nullptr);
  tex.reset();
  Frames(1);
  EXPECT_EQ(Display::Textures().Size(), 0u);
}

TEST(SplitAlpha, CombineSamplesASmallerMaskAtTheMatchingPlace) {
  Texture colour = Texture::Create(4, 4, TextureFormat::RGB24).Value();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) colour.SetPixel(x, y, {uint8_t(x * 60), uint8_t(y * 60), 7, 255});
  Texture mask = Texture::Create(2, 2, TextureFormat::Alpha8).Value();
  mask.SetPixel(1, 0, {0, 0, 0, 200});  // bottom-right quarter
  Texture out = SplitAlpha::Combine(colour, mask);
  EXPECT_EQ(out.Format(), TextureFormat::RGBA32);
  EXPECT_EQ(out.GetPixel(3, 0), (Color32{180, 0, 7, 200}));
  EXPECT_EQ(out.GetPixel(2, 1), (Color32{120, 60, 7, 200}));
  EXPECT_EQ(out.GetPixel(0, 3), (Color32{0, 180, 7, 0}));
}

namespace {

// What a scene file names and the content lacks is logged with the file and line that named it.
class AuthoredAssets : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterRenderComponents();
    RenderAssets::SetSpriteResolver([](const SpriteRef&) { return nullptr; });
    RenderAssets::SetTextureResolver([](const std::string&) { return nullptr; });
  }
  void TearDown() override {
    RenderAssets::Reset();
    CoreFixture::TearDown();
  }
};

TEST_F(AuthoredAssets, AMissingSpriteTextureOrFontNamesTheSceneFileAndLine) {
  struct Case {
    const char* Component;  // the element, on line 3 of the file
    const char* Line;       // the start of the log line, as it always read
  } cases[] = {
      {R"(<Image sprite="Sheet/Nothing"/>)", "Sheet/Nothing not found"},
      {R"(<RawImage texture="No Texture"/>)", "No Texture not found"},
      {R"(<ParticleSystem sprite="No Star"/>)", "No Star not found"},
      {R"(<Text text="x"><sprites><Sprite value="No Coin"/></sprites></Text>)", "No Coin not found"},
      {R"(<Text text="x" font="Font Nobody Installed"/>)", "Font Font Nobody Installed not found, using"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Component);
    LogCapture log;
    std::string file = (dir / "Mode Select.xml").string();
    std::ofstream(file) << "<Scene>\n<Object name=\"Card\">\n" << c.Component << "\n</Object></Scene>";
    SceneDocument::Load(file)->InstantiateInto(SceneManager::MainScene());
    std::vector<std::string> lines;
    for (const LogLine& l : log.Lines())
      if (std::string text = Log::StripTags(l.Text); text.find(c.Line) != std::string::npos) lines.push_back(text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(c.Line, 0), 0u) << "the line starts as it always did: " << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" (in " + file + ":3)")) << lines[0];
  }
  auto* image = GameObject::Create("Made in code")->AddComponent<Image>();
  EXPECT_EQ(image->AuthoredAt(), "") << "a component made in code names no file";
}

}  // namespace
