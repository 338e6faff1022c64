// Sheets load with the alpha texture the catalogue pairs with them: one decode of each image, the alpha
// as one level per pixel, sprites that carry it, and (when a texture cache would take it) the colour's
// upload form combined off the main thread.
#include "engine/assets/SpriteSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "../core/CoreFixture.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/async/TaskScheduler.h"
#include "engine/io/Texture.h"
#include "engine/render/SplitAlpha.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

class SheetLoading : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    TaskScheduler::Reset();
    Engine::InstallSystems();
    content = dir / "content";
    std::filesystem::create_directories(content);
    // Colour 4 x 2: red left half, green right half. Alpha 4 x 2 of grey levels 0, 85, 170, 255 per column.
    auto colour = Texture::Create(4, 2, TextureFormat::RGB24).Value();
    auto alpha = Texture::Create(4, 2, TextureFormat::Alpha8).Value();
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        colour.SetPixel(x, y, x < 2 ? Color32{200, 0, 0, 255} : Color32{0, 100, 0, 255});
        alpha.SetPixel(x, y, {0, 0, 0, uint8_t(85 * x)});
      }
    Save("sheet.png", colour.EncodeToPNG().Value());
    Save("sheetA.png", alpha.EncodeToPNG().Value());  // 8-bit grey, as the baker writes alpha textures
    std::ofstream(content / "sheet.sprites.xml")
        << "<Sprites><Sprite name=\"Left\" x=\"0\" y=\"0\" w=\"2\" h=\"2\"/><Sprite name=\"Right\" x=\"2\" y=\"0\" w=\"2\" h=\"2\"/></Sprites>";
  }
  void TearDown() override {
    Assets::Shutdown();
    TaskScheduler::Reset();
    CoreFixture::TearDown();
  }
  void Save(const char* _name, const std::vector<uint8_t>& _bytes) {
    std::ofstream(content / _name, std::ios::binary).write(reinterpret_cast<const char*>(_bytes.data()), long(_bytes.size()));
  }
  void Catalogue(bool _alphaFirst) {
    std::string sheet = "<Asset address=\"" + address + "\" type=\"Sprites\" file=\"sheet.png\" sprites=\"sheet.sprites.xml\"/>";
    std::string alpha = "<Asset address=\"" + address + "A\" type=\"Texture\" file=\"sheetA.png\"/>";
    std::ofstream(content / "catalogue.xml") << "<Catalogue>" << (_alphaFirst ? alpha + sheet : sheet + alpha) << "</Catalogue>";
    Assets::Init(content.string());
  }
  std::shared_ptr<SpriteSheet> LoadSheet() {
    auto t = Assets::Load<SpriteSheet>(address, AssetType::Sprites);
    for (int i = 0; i < 600 && !t.IsDone(); ++i) {
      Frames(1);
      if (!t.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(t.IsDone() && !t.IsFailed());
    return t.IsDone() && !t.IsFailed() ? t.Result() : nullptr;
  }

  std::filesystem::path content;
  std::string address = "Sheet";
};

TEST_F(SheetLoading, ASheetComesWithItsAlphaAsOneLevelPerPixelWhicheverIsCataloguedFirst) {
  for (bool alphaFirst : {false, true}) {
    SCOPED_TRACE(alphaFirst ? "alpha listed first" : "sheet listed first");
    address = alphaFirst ? "Sheet Late" : "Sheet Early";  // decode counts are kept per address for the process
    Catalogue(alphaFirst);
    uint64_t colourBefore = Assets::DecodeCount(address), alphaBefore = Assets::DecodeCount(address + "A");
    std::shared_ptr<SpriteSheet> sheet = LoadSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->Alpha, nullptr) << "the catalogue paired the two";
    EXPECT_EQ(sheet->Alpha->Format(), TextureFormat::Alpha8);
    EXPECT_EQ(sheet->Alpha->GetPixel(2, 0).a, 170);
    for (const auto& s : sheet->Sprites) EXPECT_EQ(s->AlphaTexture(), sheet->Alpha) << s->Name();
    EXPECT_EQ(Assets::DecodeCount(address) - colourBefore, 1u);
    EXPECT_EQ(Assets::DecodeCount(address + "A") - alphaBefore, 1u);
    EXPECT_FALSE(sheet->Texture->HasUploadForm()) << "no texture cache, nothing would take one";

    // The alpha texture loaded on its own address decodes the same way.
    auto alone = Assets::LoadNow(address + "A", AssetType::Texture);
    EXPECT_EQ(std::static_pointer_cast<Texture>(alone)->Format(), TextureFormat::Alpha8);
    Assets::Shutdown();
  }
}

TEST_F(SheetLoading, TheColourComesCombinedWithItsAlphaInTheFormTheTextureCacheUploads) {
  Catalogue(false);
  for (bool premultiplied : {true, false}) {
    SCOPED_TRACE(premultiplied ? "premultiplied" : "straight");
    TextureCache cache(nullptr, premultiplied);  // a cache alone says what it uploads; it draws nothing here
    std::shared_ptr<SpriteSheet> sheet = LoadSheet();
    ASSERT_NE(sheet, nullptr);
    std::unique_ptr<Texture::UploadForm> form = sheet->Texture->TakeUploadForm(sheet->Alpha->Version(), premultiplied);
    ASSERT_NE(form, nullptr);
    const uint8_t* p = form->Pixels.Data();
    // Column 1 of the bottom row: red 200 at alpha 85.
    EXPECT_EQ(p[4 + 0], premultiplied ? 67 : 200);
    EXPECT_EQ(p[4 + 3], 85);
    // Column 3: green 100, opaque.
    EXPECT_EQ(p[12 + 1], 100);
    EXPECT_EQ(p[12 + 3], 255);
    Assets::Release(address);
  }
}

// A large sheet is combined in bands on several workers; together they are the whole.
TEST_F(SheetLoading, ALargeSheetCombinedInBandsOnTheWorkersIsCombinedWhole) {
  auto colour = Texture::Create(1024, 1024, TextureFormat::RGB24).Value();
  auto alpha = Texture::Create(1024, 1024, TextureFormat::Alpha8).Value();
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) {
      colour.SetPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
      alpha.SetPixel(x, y, {0, 0, 0, uint8_t(x + 3 * y)});
    }
  Save("sheet.png", colour.EncodeToPNG().Value());
  Save("sheetA.png", alpha.EncodeToPNG().Value());
  Catalogue(false);
  TextureCache cache(nullptr, true);
  std::shared_ptr<SpriteSheet> sheet = LoadSheet();
  ASSERT_NE(sheet, nullptr);
  std::unique_ptr<Texture::UploadForm> form = sheet->Texture->TakeUploadForm(sheet->Alpha->Version(), true);
  ASSERT_NE(form, nullptr);
  std::vector<uint8_t> whole(size_t(1024) * 1024 * 4);
  SplitAlpha::ToRgba(*sheet->Texture, sheet->Alpha.get(), true, whole.data());
  EXPECT_EQ(std::memcmp(form->Pixels.Data(), whole.data(), whole.size()), 0);
}

}  // namespace
