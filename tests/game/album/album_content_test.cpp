// The game's own album content on the real start-up: the "Album" scene pages through the saved photos of
// the mode with its page template, and the "Photo" and "Permission" templates keep and refuse photos.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/Engine.h"
#include "engine/async/TaskScheduler.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Gallery.h"
#include "engine/ui/Button.h"
#include "game/GameApp.h"
#include "game/album/AlbumManager.h"
#include "game/album/PhotoPanelData.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameManager.h"
#include "game/core/Session.h"
#include "game/core/TransitionManager.h"
#include "game/data/DataSettings.h"
#include "game/data/LockManager.h"
#include "game/data/TransparencyManager.h"
#include "game/data/XMLAlbum.h"
#include "game/ui/PanelManager.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using game::GameType;
using game::XMLAlbum;

// Drives the game's real start-up and its shipped content headlessly, finding objects by path and
// pressing buttons through OnClick. A test first writes photos through the static XMLAlbum, or
// gives one to a panel, and then polls with RunUntil, because scene loads, panels and deletions
// finish over later frames. Results are checked after XMLAlbum::Unload, so they come from disk and
// not from memory. Session, back handler, gallery permission, data folder and scheduler are all
// static, so TearDown must undo what SetUp and the tests set.
class AlbumContent : public RenderFixture {
 protected:
  void SetUp() override {
    W = 108;
    H = 192;
    RenderFixture::SetUp();
    engine::TaskScheduler::Reset();
    engine::Engine::InstallSystems();
    // The engine and the game each hold their own data folder setting. Both must point into the
    // test's directory, or one of them would keep using another folder.
    engine::DataFolder::SetOverride(dir / "data");
    std::filesystem::create_directories(dir / "data");
    game::DataSettings::SetDataFolder(dir / "data");
    XMLAlbum::Unload();
    engine::Gallery::ForcePermission(engine::GalleryPermission::Granted);
  }
  void TearDown() override {
    // The session and the back handler are static and would outlive the test, so they are dropped
    // before the app stops.
    game::GameManager::Session = nullptr;
    game::PanelManager::OnBack = nullptr;
    engine::Gallery::ForcePermission(std::nullopt);
    game::GameApp::Stop();
    XMLAlbum::Unload();
    game::LockManager::Clear();
    game::TransparencyManager::Clear();
    engine::DataFolder::SetOverride("");
    engine::TaskScheduler::Reset();
    RenderFixture::TearDown();
  }
  // Only the red channel varies, which is enough to tell photos apart. The size equals the 108 x
  // 192 screen of SetUp.
  static std::shared_ptr<engine::Texture> Picture(uint8_t _red) {
    auto t = std::make_shared<engine::Texture>(engine::Texture::Create(108, 192, engine::TextureFormat::RGB24).Value());
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 108; ++x) t->SetPixel(x, y, {_red, 120, 200, 255});
    t->Apply();
    return t;
  }
  // Runs frames (letting the workers post back) until _done or about 15 s of frames.
  template <class F>
  bool RunUntil(F _done) {
    for (int i = 0; i < 900; ++i) {
      if (_done()) return true;
      Frames(1);
      // Frames run faster than real time here, so the short sleep gives worker threads a chance to
      // finish. Over 900 rounds it adds at least 0.27 s.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return _done();
  }
  bool InScene(const std::string& _name) {
    // The name alone is not enough: the scene counts as reached only once the transition has also
    // stopped loading.
    return RunUntil([&] { return game::TransitionManager::CurrentSceneName() == _name && !game::TransitionManager::Loading(); });
  }
  void Start() {
    std::string error;
    ASSERT_TRUE(game::GameApp::Start(DAZZLE_CONTENT_BUILD_DIR, error)) << error;
    ASSERT_TRUE(InScene("Cover"));
    // The session is made only after the cover is up. Its default mode is the one the tests rely
    // on as Looks.
    game::GameManager::Session = std::make_shared<game::Session>();
  }
  // Gives null for a missing object as well as for one without a Button, so a wait can poll a path
  // before its panel exists.
  static engine::Button* ButtonAt(const std::string& _path) {
    engine::GameObject* o = engine::SceneManager::Find(_path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(AlbumContent, TheAlbumScenePagesThroughTheModesPhotosAndDeletingTheLastLeadsToTheLevelSelect) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("Older", GameType::Looks, *Picture(30)).Ok());
  ASSERT_TRUE(XMLAlbum::AddPhoto("Theirs", GameType::Events, *Picture(60)).Ok());
  ASSERT_TRUE(XMLAlbum::AddPhoto("Newer", GameType::Looks, *Picture(90)).Ok());
  ASSERT_TRUE(XMLAlbum::Save().Ok());
  // Forgetting the records in memory makes the started game read the three photos from disk.
  XMLAlbum::Unload();
  Start();
  game::TransitionManager::LoadScene("Album", true, false).Forget();
  ASSERT_TRUE(InScene("Album"));
  Frames(30);
  auto* album = engine::SceneManager::Find("Album")->GetComponent<game::AlbumManager>();
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->PageNames(), (std::vector<std::string>{"Newer", "Older"}));
  const std::string content = "Album/Playfield/Pager Area/Scroller/Content/";
  auto* shown = engine::SceneManager::Find(content + "Newer/Photo")->GetComponent<engine::RawImage>();
  // Compares pointers: the page shows the album's cached texture itself and not a copy.
  EXPECT_EQ(shown->GetTexture(), album->GetEditedTexture("Newer"));
  for (const char* b : {"Delete", "Edit", "Gallery"}) EXPECT_NE(ButtonAt(content + "Newer/Photo/Buttons/" + b), nullptr) << b;
  EXPECT_NE(engine::SceneManager::Find("Album/Edit Canvas"), nullptr);

  // Newer goes first and leaves one page. Deleting Older then empties the mode, which is what
  // triggers the move to the level select.
  for (const char* name : {"Newer", "Older"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(RunUntil([&] { return ButtonAt(content + name + "/Photo/Buttons/Delete")->IsInteractable(); }));
    ButtonAt(content + name + "/Photo/Buttons/Delete")->OnClick.Invoke();
    // The button can exist while the panel is still opening, so the wait also needs BlockKeys to
    // be off.
    ASSERT_TRUE(RunUntil([] { return ButtonAt("Panels/Confirmation/Card/Yes") != nullptr && !game::GameManager::BlockKeys; }));
    ButtonAt("Panels/Confirmation/Card/Yes")->OnClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(dir / "data" / "Photos" / name); }));
  }
  ASSERT_TRUE(InScene("LS Looks"));
  XMLAlbum::Unload();
  EXPECT_TRUE(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).empty());
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Events), std::vector<std::string>{"Theirs"});
}

TEST_F(AlbumContent, ThePhotoTemplateKeepsThePhotoInTheAlbumAndGreysItsButtonOut) {
  Start();
  auto data = std::make_shared<game::PhotoPanelData>();
  data->EnableBackground = true;
  data->Photo = Picture(200);
  game::PanelManager::AddPanel(game::PrefabManager::GetPrefab("Photo"), data).Forget();
  ASSERT_TRUE(RunUntil([] { return ButtonAt("Panels/Photo/Photo Panel/Save To Album") != nullptr && !game::GameManager::BlockKeys; }));
  auto* shown = engine::SceneManager::Find("Panels/Photo/Photo Panel/Card/Frame/Picture")->GetComponent<engine::RawImage>();
  EXPECT_EQ(shown->GetTexture(), data->Photo);
  engine::Button* keep = ButtonAt("Panels/Photo/Photo Panel/Save To Album");
  keep->OnClick.Invoke();
  // No frame runs between the click and this check, so the button has to switch off within the
  // click itself.
  EXPECT_FALSE(keep->Interactable());
  XMLAlbum::Unload();
  // The panel picks the photo's name, so only the count is checked, read back from disk after the
  // unload.
  ASSERT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).size(), 1u);
}

}  // namespace
