// The texture cache copies a matching upload form up as it is and converts everything else itself; the
// game's sheets reach it combined, so the main thread never combines them.
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/async/TaskScheduler.h"
#include "engine/render/Image.h"
#include "engine/render/SplitAlpha.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// With every pixel alike, one sample from the middle of the drawn image can stand for the whole of
// it.
std::shared_ptr<Texture> Filled(int _w, int _h, TextureFormat _format, Color32 _c) {
  auto t = std::make_shared<Texture>(Texture::Create(_w, _h, _format).Value());
  for (int y = 0; y < _h; ++y)
    for (int x = 0; x < _w; ++x) t->SetPixel(x, y, _c);
  t->Apply();
  return t;
}

class UploadForms : public RenderFixture {
 protected:
  // A blue backdrop, and a 40 x 40 image of red at half alpha over it.
  void Scene(const std::shared_ptr<Texture>& _colour, const std::shared_ptr<Texture>& _alpha) {
    // Added first, so it lies under the art. Red at alpha 128 over this blue leaves 128 of red and
    // 255 - 128 = 127 of blue, the colour the tests look for.
    Box("Backdrop", {100, 100}, {200, 200})->AddComponent<Image>()->SetColor({0, 0, 1, 1});
    Box("Art", {100, 100}, {40, 40})
        ->AddComponent<Image>()
        ->SetSprite(std::make_shared<Sprite>("Art", _colour, Rect{0, 0, 8, 8}, Vector2{4, 4}, _alpha));
  }
};

TEST_F(UploadForms, AMatchingFormIsCopiedUpAsItIsAndLetGo) {
  TextureCache& cache = Display::Textures();
  auto colour = Filled(8, 8, TextureFormat::RGB24, {255, 0, 0, 255});
  auto alpha = Filled(8, 8, TextureFormat::Alpha8, {0, 0, 0, 128});
  // Made after the last pixel change, from both textures and with the cache's own
  // premultiplication, so it matches in each respect that the next test breaks.
  colour->SetUploadForm(SplitAlpha::MakeUploadForm(*colour, alpha.get(), cache.Premultiplied()));
  Scene(colour, alpha);
  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {128, 0, 127, 255}));
  // The picture would look the same if the cache had combined the textures itself; only the
  // counters tell the two ways apart.
  EXPECT_EQ(cache.PreparedUploads(), 1u);
  EXPECT_EQ(cache.Combinations(), 0u) << "nothing combined here";
  EXPECT_FALSE(colour->HasUploadForm()) << "its pixels are on the GPU; the form goes";
}

// A form made from other pixels than the ones drawn, or for another use, is never shown: the cache
// converts the textures itself.
TEST_F(UploadForms, AFormThatDoesNotMatchIsNotShownAndTheTexturesAreCombinedHere) {
  struct Case {
    const char* What;
    bool FormPremultiplied;  // relative to the cache: true = what the cache uploads
    bool FormWithAlpha;
    // The colour the texture holds while the form is made. Anything but red is overwritten
    // afterwards, which leaves the form out of date.
    Color32 FormColour;
    // The same for the alpha: 128 is the level drawn, so another value makes the alpha texture the
    // stale one.
    uint8_t FormAlpha;
  } cases[] = {
      {"the colour has new pixels since", true, true, {0, 255, 0, 255}, 128},
      {"the alpha has new pixels since", true, true, {255, 0, 0, 255}, 255},
      {"made for the other premultiplication", false, true, {255, 0, 0, 255}, 128},
      {"made for the colour alone", true, false, {255, 0, 0, 255}, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from a new scene, without the boxes of the case before. The counters are
    // compared with their values at the start of the case, so earlier uploads do not matter.
    SceneManager::Shutdown();
    SceneManager::Init();
    TextureCache& cache = Display::Textures();
    uint64_t combinationsBefore = cache.Combinations(), preparedBefore = cache.PreparedUploads();
    auto colour = Filled(8, 8, TextureFormat::RGB24, c.FormColour);
    auto alpha = Filled(8, 8, TextureFormat::Alpha8, {0, 0, 0, c.FormAlpha});
    // Turns the relative flag into an absolute one. Where the cache premultiplies, the flag passes
    // through unchanged; where it does not, true becomes false, which again is the kind the cache
    // uploads.
    bool premultiplied = c.FormPremultiplied == cache.Premultiplied();
    // Has to come before the pixel changes below, so that the form records the older versions.
    colour->SetUploadForm(SplitAlpha::MakeUploadForm(*colour, c.FormWithAlpha ? alpha.get() : nullptr, premultiplied));
    // What is drawn: red at half alpha.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Only the stale colour has any green, so this picks out the first case and leaves the red
        // ones alone.
        if (c.FormColour.g) colour->SetPixel(x, y, {255, 0, 0, 255});
        if (c.FormAlpha != 128) alpha->SetPixel(x, y, {0, 0, 0, 128});
      }
    // Only a texture that was rewritten is applied, so each case has a single reason for the
    // mismatch.
    if (c.FormColour.g) colour->Apply();
    if (c.FormAlpha != 128) alpha->Apply();
    Scene(colour, alpha);
    Texture f = Frame();
    EXPECT_TRUE(Near(f.GetPixel(100, 100), {128, 0, 127, 255})) << "the pixels drawn, not the form's";
    EXPECT_EQ(cache.PreparedUploads(), preparedBefore);
    // One combination and not two: the backdrop has no texture pair to combine.
    EXPECT_EQ(cache.Combinations(), combinationsBefore + 1);
  }
}

// ---- sheets loaded by the asset system ----

std::mutex threadsMutex;
// Appended to by whichever thread does the combining, so reads and writes go through threadsMutex.
std::vector<std::thread::id> combiningThreads;
void NoteCombiningThread() {
  std::lock_guard lock(threadsMutex);
  combiningThreads.push_back(std::this_thread::get_id());
}

class LoadedSheets : public RenderFixture {
 protected:
  // The files have to be on disk before Assets::Init is given the folder. The hook goes in last,
  // after the list is cleared, because the list outlives a single fixture.
  void SetUp() override {
    RenderFixture::SetUp();
    TaskScheduler::Reset();
    Engine::InstallSystems();
    content = dir / "content";
    std::filesystem::create_directories(content);
    // The catalogue does not tie the two images together. Only the names do: art and artA, Art and
    // ArtA.
    Save("art.png", Filled(16, 8, TextureFormat::RGB24, {255, 0, 0, 255})->EncodeToPNG().Value());
    Save("artA.png", Filled(16, 8, TextureFormat::Alpha8, {0, 0, 0, 128})->EncodeToPNG().Value());
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // ready to be read.
    std::ofstream(content / "art.sprites.xml") << "<Sprites><Sprite name=\"All\" x=\"0\" y=\"0\" w=\"16\" h=\"8\"/></Sprites>";
    std::ofstream(content / "catalogue.xml") << R"(<Catalogue>
      <Asset address="Art" type="Sprites" file="art.png" sprites="art.sprites.xml"/>
      <Asset address="ArtA" type="Texture" file="artA.png"/></Catalogue>)";
    Assets::Init(content.string());
    combiningThreads.clear();
    SplitAlpha::SetCombineHook(&NoteCombiningThread);
  }
  // Undoes SetUp in reverse: the hook, the assets, the scheduler and then the base fixture.
  void TearDown() override {
    SplitAlpha::SetCombineHook(nullptr);
    Assets::Shutdown();
    TaskScheduler::Reset();
    RenderFixture::TearDown();
  }
  void Save(const char* _name, const std::vector<uint8_t>& _bytes) {
    // Binary mode matters where text streams translate line ends, which would corrupt the PNG
    // bytes.
    std::ofstream(content / _name, std::ios::binary).write(reinterpret_cast<const char*>(_bytes.data()), long(_bytes.size()));
  }
  std::filesystem::path content;
};

TEST_F(LoadedSheets, ASheetIsCombinedWithItsAlphaOffTheMainThreadAndTheMainThreadOnlyUploads) {
  auto load = Assets::Load<SpriteSheet>("Art", AssetType::Sprites);
  // Frames keep running while the load is in progress, and the short sleep leaves time to the
  // other threads. After 600 rounds the loop gives up, so a load that hangs fails the assert below
  // and does not block the run.
  for (int i = 0; i < 600 && !load.IsDone(); ++i) {
    Frames(1);
    if (!load.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load.IsDone() && !load.IsFailed());
  Box("Backdrop", {100, 100}, {200, 200})->AddComponent<Image>()->SetColor({0, 0, 1, 1});
  Box("Art", {100, 100}, {64, 32})->AddComponent<Image>()->SetSprite(load.Result()->Find("All"));
  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {128, 0, 127, 255}));
  // Held for the rest of the test, as the list is shared with the threads that fill it.
  std::lock_guard lock(threadsMutex);
  // Without this, an empty list would pass the loop below without having checked anything.
  ASSERT_FALSE(combiningThreads.empty());
  for (std::thread::id id : combiningThreads) EXPECT_NE(id, std::this_thread::get_id()) << "combined on the main thread";
  EXPECT_EQ(Display::Textures().Combinations(), 0u);
  EXPECT_EQ(Display::Textures().PreparedUploads(), 1u);
}

}  // namespace
