/*
 * Builds the surroundings in which the album can run without the real game's assets, gallery or
 * clock. SetUp writes the templates and scenes into the content folder and adds their catalogue
 * entries; a test then stores photos with Keep, opens the scene with OpenAlbum and reaches objects
 * through the lookup helpers. Those helpers use fixed paths, so object names in the templates and
 * paths in the helpers must change together. Much of what SetUp touches is process-wide, and
 * TearDown puts it back.
 */
#pragma once
// The resident managers (DialogFixture) with the album's panels and scene as small templates of the
// shapes the game's own have, a data folder with an album written through the store, a pictures folder
// for gallery exports, a clock that moves on a millisecond at every look, and a stand-in edit canvas.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../ui/DialogFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Texture.h"
#include "engine/platform/Gallery.h"
#include "game/album/AlbumComponents.h"
#include "game/album/AlbumManager.h"
#include "game/album/IEditCanvas.h"
#include "game/core/CameraManager.h"
#include "game/core/Session.h"
#include "game/data/DateTime.h"
#include "game/data/XMLAlbum.h"

namespace album_testing {

// What the album asks of the edit canvas, written down, with the answers a test sets.
class FakeEditCanvas : public engine::Component, public game::IEditCanvas {
 public:
  // The arguments of one Activate call, kept by value so that a test can compare them later.
  struct Activation {
    std::string Photo;
    engine::Vector2 Size;
    engine::Vector2 Position;
  };
  int Builds = 0;
  int Resets = 0;
  int Deselects = 0;
  std::vector<Activation> Activations;
  std::vector<bool> Deactivations;  // the save flag of each
  // Follows the last Activate or Deactivate; both Active and UIActive answer with it.
  bool IsActive = false;
  // Set by a test to pretend that a stamp is selected.
  bool Selected = false;
  engine::Event<bool> AllDefault;

  void Build() override { ++Builds; }
  // The body awaits nothing, so once it runs it goes straight to its end and the canvas itself
  // adds no delay.
  engine::Task<> Activate(const std::string& _photo, engine::Vector2 _size, engine::Vector2 _position) override {
    Activations.push_back({_photo, _size, _position});
    IsActive = true;
    co_return;
  }
  engine::Task<> Deactivate(bool _save) override {
    Deactivations.push_back(_save);
    IsActive = false;
    co_return;
  }
  // Only counts. It does not raise AllDefault; a test that needs the event invokes it itself.
  void Reset() override { ++Resets; }
  bool Active() const override { return IsActive; }
  bool UIActive() const override { return IsActive; }
  bool StampSelected() const override { return Selected; }
  // Clears the flag too, so that a later StampSelected answers as if the stamp had been let go.
  void DeselectAllStamps() override {
    ++Deselects;
    Selected = false;
  }
  engine::Event<bool>& OnAllDefault() override { return AllDefault; }
};

// The photo panel as the game's template has it, less the art: the content starts hidden and the
// waiting cover shown, so that a test sees the panel set both.
constexpr const char* PHOTO_TEMPLATE = R"(<Template><Object name="Photo"><CanvasGroup/>
  <PhotoPanel group="Photo" closeButton="Photo/Close" photoPanel="Photo/Photo Panel"
    saveToAlbum="Photo/Photo Panel/Save To Album" saveToGallery="Photo/Photo Panel/Save To Gallery"
    photo="Photo/Photo Panel/Frame/Picture" photoRatio="Photo/Photo Panel/Frame" waitingPanel="Photo/Waiting Panel"
    savedIndicator="Photo/Photo Panel/Saved Indicator"/>
  <Object name="Photo Panel" active="false">
    <Object name="Frame"><RectTransform sizeDelta="540 960"/><AspectRatioFitter aspectMode="FitInParent"/>
      <Object name="Picture"><RawImage/></Object></Object>
    <Object name="Save To Album"><RectTransform anchoredPosition="-200 -800" sizeDelta="160 160"/><Image/><Button/></Object>
    <Object name="Save To Gallery"><RectTransform anchoredPosition="200 -800" sizeDelta="160 160"/><Image/><Button/></Object>
    <Object name="Saved Indicator"><RectTransform sizeDelta="220 220" localScale="0 0 1"/></Object>
  </Object>
  <Object name="Close"><RectTransform anchoredPosition="400 800" sizeDelta="160 160"/><Image/><Button/></Object>
  <Object name="Waiting Panel"/>
</Object></Template>)";

// The paths in the panel's attributes begin with the root object's name. The buttons are 300 wide
// with centres 400 apart, so they do not overlap.
constexpr const char* PERMISSION_TEMPLATE = R"(<Template><Object name="Permission"><CanvasGroup/>
  <PermissionPanel group="Permission" yes="Permission/Yes" no="Permission/No"/>
  <Object name="Yes"><RectTransform anchoredPosition="-200 0" sizeDelta="300 160"/><Image/><Button/></Object>
  <Object name="No"><RectTransform anchoredPosition="200 0" sizeDelta="300 160"/><Image/><Button/></Object>
</Object></Template>)";

// One button and a text, the least that the panel's attributes refer to.
constexpr const char* MESSAGE_TEMPLATE = R"(<Template><Object name="Message"><CanvasGroup/>
  <MessagePanel group="Message" ok="Message/Ok" text="Message/Text"/>
  <Object name="Text"><Text/></Object>
  <Object name="Ok"><RectTransform sizeDelta="300 160"/><Image/><Button/></Object>
</Object></Template>)";

// As the permission panel, with a text and a backdrop that has its own CanvasGroup, separate from
// the group on the root.
constexpr const char* CONFIRMATION_TEMPLATE = R"(<Template><Object name="Confirmation"><CanvasGroup/>
  <ConfirmationPanel group="Confirmation" background="Confirmation/Backdrop" yes="Confirmation/Yes" no="Confirmation/No"
    text="Confirmation/Text"/>
  <Object name="Backdrop"><CanvasGroup/><Image/></Object>
  <Object name="Text"><Text/></Object>
  <Object name="Yes"><RectTransform anchoredPosition="-200 0" sizeDelta="300 160"/><Image/><Button/></Object>
  <Object name="No"><RectTransform anchoredPosition="200 0" sizeDelta="300 160"/><Image/><Button/></Object>
</Object></Template>)";

// One album page. The stretched anchors with -40 make the photo 40 smaller than the page each way,
// 500x920 in a 540x960 page, before its fitter acts. PageButton depends on the names Photo,
// Buttons, Delete, Edit and Gallery.
constexpr const char* PAGE_TEMPLATE = R"(<Template><Object name="Page">
  <RectTransform sizeDelta="540 960"/><AspectRatioFitter aspectMode="HeightControlsWidth"/><Image/>
  <Object name="Photo"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-40 -40"/>
    <AspectRatioFitter/><RawImage/>
    <Object name="Buttons"><RectTransform anchorMin="0 0" anchorMax="1 0" pivot="0.5 0" sizeDelta="0 200"/>
      <Object name="Delete"><RectTransform anchoredPosition="-180 0" sizeDelta="160 160"/><Image/><Button/></Object>
      <Object name="Edit"><RectTransform anchoredPosition="0 0" sizeDelta="160 160"/><Image/><Button/></Object>
      <Object name="Gallery"><RectTransform anchoredPosition="180 0" sizeDelta="160 160"/><Image/><Button/></Object>
    </Object>
  </Object>
</Object></Template>)";

// The album scene. Content starts without pages, and pageTemplate names the catalogue address
// under which SetUp adds PAGE_TEMPLATE. The FakeEditCanvas element sits where the manager's
// editCanvas path points, and the three edit buttons are its children. The saved indicator starts
// at scale 0 and the waiting panel inactive, so a test can see either of them appear.
constexpr const char* ALBUM_SCENE = R"(<Scene><Object name="Album">
  <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
  <AlbumManager back="Album/Back" backEdit="Album/Edit Canvas/Back Edit" resetEdit="Album/Edit Canvas/Reset Edit"
    saveEdit="Album/Edit Canvas/Save Edit"
    scroller="Album/Scroller" pageTemplate="Album Page" savedIndicator="Album/Saved Indicator"
    waitingPanel="Album/Waiting Panel" editCanvas="Album/Edit Canvas"/>
  <Object name="Back"><RectTransform anchoredPosition="-400 800" sizeDelta="160 160"/><Image/><Button/></Object>
  <Object name="Scroller"><RectTransform sizeDelta="540 960"/><Image/><RectMask/><AspectRatioFitter/>
    <HorizontalPagedScroll content="Album/Scroller/Content" vertical="false" useCurrentRatio="true"/>
    <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
      <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/></Object>
  </Object>
  <Object name="Saved Indicator"><RectTransform sizeDelta="220 220" localScale="0 0 1"/></Object>
  <Object name="Waiting Panel" active="false"/>
  <Object name="Edit Canvas"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><FakeEditCanvas/>
    <Object name="Back Edit"><RectTransform anchoredPosition="-400 -800" sizeDelta="160 160"/><Image/><Button/></Object>
    <Object name="Reset Edit"><RectTransform anchoredPosition="0 -800" sizeDelta="160 160"/><Image/><Button/></Object>
    <Object name="Save Edit"><RectTransform anchoredPosition="400 -800" sizeDelta="160 160"/><Image/><Button/></Object>
  </Object>
</Object></Scene>)";

// Base for album tests. The assets are added in SetUp, and a test may add more until the catalogue
// is written out.
class AlbumFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    game::RegisterAlbumComponents();
    engine::ComponentRegistry::Register<FakeEditCanvas>("FakeEditCanvas");
    // The album is reached through static functions, so one loaded by an earlier test would still
    // be there.
    game::XMLAlbum::Unload();
    // The same 1080x1920 as the design size, so positions in the templates need no conversion.
    game::CameraManager::FitScreen(1080, 1920, {0, 0, 1080, 1920}, {1080, 1920});
    pictures = dir / "pictures";
    const char* before = std::getenv("XDG_PICTURES_DIR");
    // Copied before setenv runs, because the pointer from getenv may no longer be valid
    // afterwards. If the variable was not set, the optional stays empty and TearDown removes the
    // variable again.
    if (before) picturesBefore = before;
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    // Tests start with access granted; one about the permission panel can force another answer.
    engine::Gallery::ForcePermission(engine::GalleryPermission::Granted);
    // 1 May 2024, 13:05:09 and 7 milliseconds.
    clock = *game::DateTime::FromParts(2024, 5, 1, 13, 5, 9, 7);
    // Hands out the current value and then steps on: the first look gives 7 milliseconds, the next
    // 8. Two photos stamped one after the other therefore never share a time. The lambda holds
    // this fixture, so it must be taken out before the fixture goes.
    game::DateTime::SetNowSource([this] {
      game::DateTime now = clock;
      clock = clock.AddTicks(game::DateTime::TICKS_PER_MILLISECOND);
      return now;
    });
    session = std::make_shared<game::Session>();
    // The fixture keeps its own pointer to the same session, so a test can read or change what the
    // managers see.
    game::GameManager::Session = session;
    AddTemplate("Loading", R"(<Template><Object name="Loading"><CanvasGroup/><FullscreenPanel group="Loading"/></Object></Template>)");
    AddTemplate("Photo", PHOTO_TEMPLATE);
    AddTemplate("Permission", PERMISSION_TEMPLATE);
    AddTemplate("Message", MESSAGE_TEMPLATE);
    AddTemplate("Confirmation", CONFIRMATION_TEMPLATE);
    Write("Album Page.xml", PAGE_TEMPLATE);
    AddAsset("Album Page", "Template", "Album Page.xml");
    Write("Album.xml", ALBUM_SCENE);
    AddAsset("Album", "Scene", "Album.xml");
    // Nearly empty scenes, so that there is somewhere to go when the album is left.
    for (const char* scene : {"LS Looks", "LS Events"}) {
      Write(std::string(scene) + ".xml", "<Scene><Object name=\"" + std::string(scene) + "\"><GameScene/></Object></Scene>");
      AddAsset(scene, "Scene", std::string(scene) + ".xml");
    }
  }
  void TearDown() override {
    // Scenes go first, while the session, clock and forced permission that their objects may use
    // on the way out are still in place.
    engine::SceneManager::Shutdown();
    game::GameManager::Session = nullptr;
    game::DateTime::SetNowSource(nullptr);
    // An empty optional lifts the forced answer, which is not the same as forcing a refusal.
    engine::Gallery::ForcePermission(std::nullopt);
    if (picturesBefore)
      ::setenv("XDG_PICTURES_DIR", picturesBefore->c_str(), 1);
    else
      ::unsetenv("XDG_PICTURES_DIR");
    game::XMLAlbum::Unload();
    DialogFixture::TearDown();
  }

  // A small photo of one colour (24-bit RGB at a ninth of the design size, as fast to encode as it gets).
  static std::shared_ptr<engine::Texture> Picture(uint8_t _red, int _width = 120, int _height = 214) {
    auto t = std::make_shared<engine::Texture>(engine::Texture::Create(_width, _height, engine::TextureFormat::RGB24).Value());
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x) t->SetPixel(x, y, {_red, 90, 160, 255});
    // Once after the loop, not once for each of the 25680 pixels.
    t->Apply();
    return t;
  }
  // Adds photos to the album file through the store, oldest first (so the last one is the newest).
  void Keep(game::GameType _type, const std::vector<std::string>& _names) {
    // Each photo gets its own red, 10, 50, 90 and so on, so that they can be told apart by colour.
    // The value wraps at 256, but the first 32 photos still differ.
    uint8_t red = 10;
    for (const std::string& name : _names) {
      // A failed assertion leaves only this helper; the test that called it goes on.
      ASSERT_TRUE(game::XMLAlbum::AddPhoto(name, _type, *Picture(red)).Ok()) << name;
      red = uint8_t(red + 40);
    }
    // One save after the last photo writes the whole batch.
    ASSERT_TRUE(game::XMLAlbum::Save().Ok());
  }
  // Only builds the path, so a test can also use it to check that a file is gone.
  std::filesystem::path PhotoFile(const std::string& _name) const { return data / "Photos" / _name; }

  // Loads a scene through the transition manager and runs until its change has ended.
  void Go(const std::string& _scene) {
    // A change that is still running would mix with the new one, so the caller has to let it end
    // first.
    ASSERT_FALSE(game::TransitionManager::Loading());
    auto t = game::TransitionManager::LoadScene(_scene, false, false);
    Finish(t);
    // A task that failed also counts as done, so Finish passes and the failure has to be looked
    // for here. Rethrowing the stored exception is the way to get at its message.
    if (t.IsFailed()) {
      try {
        std::rethrow_exception(t.Failure());
      } catch (const std::exception& e) {
        FAIL() << "loading " << _scene << " failed: " << e.what();
      }
    }
  }
  bool RunUntilScene(const std::string& _scene, int _frames = 900) {
    for (int i = 0; i < _frames; ++i) {
      // Both conditions are needed, because the name alone does not tell that the change has
      // ended. The check comes before the frame, so being there already costs none.
      if (game::TransitionManager::CurrentSceneName() == _scene && !game::TransitionManager::Loading()) return true;
      Frames(1);
      // A short pause gives worker threads time to finish their part; over 900 frames it adds up
      // to at least 0.18 seconds.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  // Opens the album and lets the pager's start step settle.
  game::AlbumManager* OpenAlbum() {
    Go("Album");
    Frames(20);
    // Null when the scene or its manager is not there, so a test should check the result before
    // using it.
    engine::GameObject* o = engine::SceneManager::Find("Album");
    return o ? o->GetComponent<game::AlbumManager>() : nullptr;
  }
  static FakeEditCanvas* Canvas() {
    engine::GameObject* o = engine::SceneManager::Find("Album/Edit Canvas");
    return o ? o->GetComponent<FakeEditCanvas>() : nullptr;
  }
  static engine::GameObject* Page(const std::string& _name) {
    // Pages are direct children of the scroller's content and are looked up by object name.
    return engine::SceneManager::Find("Album/Scroller/Content/" + _name);
  }
  static engine::Button* PageButton(const std::string& _name, const std::string& _button) {
    // Follows the object names in PAGE_TEMPLATE; a wrong page or button name gives null.
    engine::GameObject* o = engine::SceneManager::Find("Album/Scroller/Content/" + _name + "/Photo/Buttons/" + _button);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  static engine::Button* SceneButton(const std::string& _path) {
    // The path is taken from the scene's root, for example "Edit Canvas/Save Edit".
    engine::GameObject* o = engine::SceneManager::Find("Album/" + _path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  // The live panel's button at _path, pressed.
  static void PressInLive(const std::string& _path) {
    auto* b = InLive<engine::Button>(_path);
    ASSERT_NE(b, nullptr) << _path << " in " << LiveName();
    // Calls the listeners directly, so neither a touch position nor a frame of input is needed,
    // and whether the button could be hit is not tested.
    b->OnClick.Invoke();
  }
  // The PNG files of the gallery album, by name.
  std::vector<std::string> GalleryFiles() const {
    std::vector<std::string> names;
    // Exports are looked for in a folder named after the product, inside the pictures folder that
    // SetUp put in the environment.
    std::filesystem::path folder = pictures / std::string(engine::Application::ProductName());
    // Before the first export there may be no folder, and iterating a missing one would throw; no
    // folder counts as no files.
    if (!std::filesystem::exists(folder)) return names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory order is not specified, so sorting makes the list comparable with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::shared_ptr<game::Session> session;
  std::filesystem::path pictures;
  // Empty means that the variable was not set before the test.
  std::optional<std::string> picturesBefore;
  // The time that the next look will return; a test can assign it to move to another moment.
  game::DateTime clock;
};

}  // namespace album_testing
