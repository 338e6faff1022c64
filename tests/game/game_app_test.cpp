// The start-up of the real game on a headless display: the first frame drawn already shows the cover with
// its art, whose sheets decoded and combined on the workers.
#include "game/GameApp.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/WorkerPool.h"
#include "engine/async/TaskScheduler.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Image.h"
#include "engine/render/SplitAlpha.h"
#include "engine/render/TextureCache.h"
#include "game/data/LockManager.h"
#include "game/data/TransparencyManager.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Guards the list below, which pool threads append to while a test may be reading it.
std::mutex threadsMutex;
std::vector<std::thread::id> combiningThreads;
// Runs on whichever thread combines a sheet and notes that thread's id. One thread combining two
// sheets appears twice, which does not matter to the check that reads the list.
void NoteCombiningThread() {
  std::lock_guard lock(threadsMutex);
  combiningThreads.push_back(std::this_thread::get_id());
}

class GameStart : public RenderFixture {
 protected:
  void SetUp() override {
    W = 108;
    H = 192;
    RenderFixture::SetUp();
    engine::TaskScheduler::Reset();
    engine::Engine::InstallSystems();
    engine::DataFolder::SetOverride(dir / "data");
    // The list lives outside the fixture, so ids left by an earlier test in the same process would
    // satisfy the not-empty check. It is emptied before the hook goes in, while nothing appends to
    // it.
    combiningThreads.clear();
    engine::SplitAlpha::SetCombineHook(&NoteCombiningThread);
  }
  void TearDown() override {
    // The hook goes first, so that combining during the rest of the teardown is no longer noted.
    engine::SplitAlpha::SetCombineHook(nullptr);
    game::GameApp::Stop();
    game::LockManager::Clear();
    game::TransparencyManager::Clear();
    engine::DataFolder::SetOverride("");
    engine::TaskScheduler::Reset();
    RenderFixture::TearDown();
  }
};

TEST_F(GameStart, TheFirstFrameShowsTheCoverWithItsArtDecodedOnTheWorkers) {
  std::string error;
  ASSERT_TRUE(game::GameApp::Start(DAZZLE_CONTENT_BUILD_DIR, error)) << error;
  Frames(1);
  engine::GameObject* background = engine::SceneManager::Find("Cover/Background");
  ASSERT_NE(background, nullptr) << "the cover is built in the first frame";
  std::shared_ptr<engine::Sprite> sprite = background->GetComponent<engine::Image>()->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_GT(sprite->GetTexture()->Width(), 0);
  engine::Image* title = engine::SceneManager::Find("Cover/Title Art/Title")->GetComponent<engine::Image>();
  ASSERT_NE(title->GetSprite(), nullptr);
  EXPECT_NE(title->GetSprite()->AlphaTexture(), nullptr);

  // The counters and the list are read only once the pool is idle. Otherwise a sheet still being
  // combined could add to them after the checks.
  engine::WorkerPool::Shared().WaitIdle();
  engine::TextureCache& cache = engine::Display::Textures();
  EXPECT_EQ(cache.Combinations(), 0u) << "the main thread combined a sheet";
  EXPECT_GE(cache.PreparedUploads(), 3u) << "the cover's three sheets went up as prepared";
  std::lock_guard lock(threadsMutex);
  // Without this check the loop below would pass on an empty list, for instance if the hook had
  // never been called.
  EXPECT_FALSE(combiningThreads.empty());
  for (std::thread::id id : combiningThreads) EXPECT_NE(id, std::this_thread::get_id()) << "combined on the main thread";
}

// The start-up's first half runs before the display opens: the cover's sheets decode then, once, in
// the form the display uploads, and the check runs beside them.
TEST_F(GameStart, SheetsDecodedBeforeTheDisplayOpensAreNeitherDecodedAgainNorConvertedOnTheMainThread) {
  // The base fixture has already set up a display, so the renderer and then the display are taken
  // down. They come back below in the opposite order.
  engine::UiRenderer::Uninstall();
  engine::Display::Close();
  engine::Display::Settings s;
  s.Headless = true;
  s.ScreenWidth = W;
  s.ScreenHeight = H;
  s.DesignHeight = float(H);
  // Announces the settings before Prepare, since the sheets have to be decoded into a form that
  // fits a display not yet open. The same settings are passed to Open later.
  engine::Display::Expect(s);
  game::GameApp::Prepare(DAZZLE_CONTENT_BUILD_DIR);
  engine::WorkerPool::Shared().WaitIdle();  // all decoded with no display yet
  std::string error;
  ASSERT_TRUE(engine::Display::Open(s, error)) << error;
  engine::UiRenderer::Install();
  ASSERT_TRUE(game::GameApp::Start(DAZZLE_CONTENT_BUILD_DIR, error)) << error;
  Frames(1);
  ASSERT_NE(engine::SceneManager::Find("Cover/Background"), nullptr) << "the cover is built in the first frame";
  // Exactly one: 0 would mean the sheet was not decoded under this name, 2 that Start decoded
  // again what Prepare had already done.
  for (const char* sheet : {"Backgrounds0", "UI0", "UI2"}) EXPECT_EQ(engine::Assets::DecodeCount(sheet), 1u) << sheet;
  engine::TextureCache& cache = engine::Display::Textures();
  EXPECT_EQ(cache.Combinations(), 0u) << "the main thread combined a sheet";
  EXPECT_GE(cache.PreparedUploads(), 3u);
}

}  // namespace
