#pragma once
// The photo editor in a small album: an edit canvas with the photo, a Lights layer, the stamp editor with
// its tool panel and the album's pickers (Lights, and the stamp family Stele of 4 stamps), over a fake
// album controller that hands out the photo's cached textures and records the edits it is given. A 216 x
// 384 headless screen (a fifth of the design size) is drawn, so screenshots are real; the album holds
// one Looks photo, painted in one colour, in the test's own data folder.
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../styling/PickerFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "game/album/EditCanvas.h"
#include "game/album/EditComponents.h"
#include "game/album/IPhotoTextures.h"
#include "game/album/Stamp.h"
#include "game/album/StampEditor.h"
#include "game/core/CameraManager.h"
#include "game/data/XMLAlbum.h"

class FakeAlbum : public FakeStylingScene, public game::IPhotoTextures {
 public:
  std::shared_ptr<engine::Texture> stock, edited;
  std::vector<std::vector<uint8_t>> edits;  // what SetEdits was given, in order

  std::shared_ptr<engine::Texture> GetStockTexture(const std::string&) const override { return stock; }
  std::shared_ptr<engine::Texture> GetEditedTexture(const std::string&) const override { return edited; }
  engine::IoStatus SetEdits(const std::string&, std::span<const uint8_t> _data) override {
    edits.emplace_back(_data.begin(), _data.end());
    return {};
  }
};

class EditFixture : public PickerFixture {
 protected:
  static constexpr const char* PHOTO = "2024-05-01 13-05-09-7";
  static constexpr float SCREEN_SCALE = 0.2f;  // screen pixels per design unit

  void SetUp() override {
    PickerFixture::SetUp();
    game::RegisterEditComponents();
    engine::Display::Settings settings;
    settings.Headless = true;
    settings.ScreenWidth = 216;
    settings.ScreenHeight = 384;
    settings.DesignHeight = 1920;
    std::string error;
    ASSERT_TRUE(engine::Display::Open(settings, error)) << error;
    game::XMLAlbum::Unload();
    SetSession(game::GameType::Looks, 1, game::GameSceneType::Album);
  }
  void TearDown() override {
    game::Stamp::DeselectAllStamps();
    engine::SceneManager::Shutdown();
    engine::Display::Close();
    game::XMLAlbum::Unload();
    game::GameManager::SetBlockClicks(false);
    PickerFixture::TearDown();
  }

  // A photo of one colour at the usable size (216 x 384 pixels).
  static engine::Texture Painted(uint8_t _r, uint8_t _g, uint8_t _b) {
    engine::Texture t = engine::Texture::Create(216, 384, engine::TextureFormat::RGB24).Value();
    for (int y = 0; y < 384; ++y)
      for (int x = 0; x < 216; ++x) t.SetPixel(x, y, {_r, _g, _b, 255});
    return t;
  }

  // Boots the managers (with a camera manager fitted to the screen), adds the photo to the album and
  // builds the editor as the album's start point does.
  void MakeEditor() {
    Boot();
    engine::GameObject::Create("Camera")->AddComponent<game::CameraManager>();
    ASSERT_TRUE(game::XMLAlbum::AddPhoto(PHOTO, game::GameType::Looks, Painted(40, 90, 200)));
    ASSERT_TRUE(game::XMLAlbum::Save());
    album = engine::GameObject::Create("Album")->AddComponent<FakeAlbum>();
    auto stock = game::XMLAlbum::GetPhoto(PHOTO)->ReadStockPhotoData();
    ASSERT_TRUE(stock);
    album->stock = std::make_shared<engine::Texture>();
    ASSERT_TRUE(album->stock->LoadImage(stock.Value()));
    album->edited = std::make_shared<engine::Texture>(*album->stock);
    auto doc = engine::SceneDocument::Parse(std::string(R"(<Template><Object name="Canvas">
      <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
      <Object name="Page Photo"><RectTransform anchoredPosition="0 200" sizeDelta="540 960"/></Object>
      <Object name="Edit Canvas"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><CanvasGroup/>
        <AspectRatioFitter aspectMode="HeightControlsWidth" aspectRatio="0.5625"/>
        <EditCanvas image="Canvas/Edit Canvas/Photo" categoryBuilder="Canvas/Edit Canvas/Category Builder"
            group="Canvas/Edit Canvas" stampEditor="Canvas/Edit Canvas/Stamp Editor">
          <editUIs><Ref path="Canvas/Edit Canvas/Category Builder"/><Ref path="Canvas/Edit Canvas/Item Builder"/></editUIs>
        </EditCanvas>
        <Object name="Photo"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><RawImage raycastTarget="false"/></Object>
        <Object name="Layers"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>)") +
        Layer("Lights") + Layer("Stele") + R"(</Object>
        <Object name="Stamp Editor"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Image color="#00000000"/>
          <StampEditor toolPanel="Canvas/Edit Canvas/Tool Panel" zoomInButton="Canvas/Edit Canvas/Tool Panel/Zoom In"
              zoomOutButton="Canvas/Edit Canvas/Tool Panel/Zoom Out" rotateLeftButton="Canvas/Edit Canvas/Tool Panel/Rotate Left"
              rotateRightButton="Canvas/Edit Canvas/Tool Panel/Rotate Right" deleteButton="Canvas/Edit Canvas/Tool Panel/Delete"
              stampParent="Canvas/Edit Canvas/Stamp Editor/Stamps"/>
          <Object name="Stamps"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/></Object>
        </Object>
        <Object name="Category Builder"><RectTransform anchoredPosition="0 -800" sizeDelta="1000 160"/><CanvasGroup/>
          <CategoryBuilder pageTemplate="Page" toggleTemplate="Category Button" toggleGroup="Canvas/Edit Canvas/Category Builder/Categories"
              itemBuilder="Canvas/Edit Canvas/Item Builder" scroller="Canvas/Edit Canvas/Category Builder/Scroller"
              group="Canvas/Edit Canvas/Category Builder"><categories>
            <Entry Layer="Canvas/Edit Canvas/Layers/Lights"/><Entry Layer="Canvas/Edit Canvas/Layers/Stele"/></categories></CategoryBuilder>
          <Object name="Categories"><ToggleGroup allowSwitchOff="true"/></Object>
          <Object name="Scroller"><RectTransform sizeDelta="800 160"/><Image/><RectMask/>
            <HorizontalPagedScroll content="Canvas/Edit Canvas/Category Builder/Scroller/Content" vertical="false"/>
            <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
              <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/></Object></Object>
        </Object>
        <Object name="Item Builder"><RectTransform sizeDelta="800 200"/><CanvasGroup blocksRaycasts="false"/>
          <ItemBuilder scroller="Canvas/Edit Canvas/Item Builder/Scroller" group="Canvas/Edit Canvas/Item Builder" pageTemplate="Page"
              toggleTemplate="Item Thumbnail" toggleGroup="Canvas/Edit Canvas/Item Builder/Items"
              extraToggleGroup="Canvas/Edit Canvas/Item Builder/Extra Items" extendTime="0.5" extendedPosition="0 -600"
              retractedPosition="0 -1200"/>
          <Object name="Items"><ToggleGroup allowSwitchOff="true"/></Object>
          <Object name="Extra Items"><ToggleGroup allowSwitchOff="true"/></Object>
          <Object name="Scroller"><RectTransform sizeDelta="600 150"/><Image/><RectMask/>
            <HorizontalPagedScroll content="Canvas/Edit Canvas/Item Builder/Scroller/Content" vertical="false"/>
            <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
              <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/></Object></Object>
        </Object>
        <Object name="Tool Panel"><RectTransform anchoredPosition="0 -700" sizeDelta="1000 160"/>
          <Object name="Zoom In"><RectTransform anchoredPosition="-400 0" sizeDelta="140 140"/><Image/><ShrinkButton/></Object>
          <Object name="Zoom Out"><RectTransform anchoredPosition="-200 0" sizeDelta="140 140"/><Image/><ShrinkButton/></Object>
          <Object name="Rotate Left"><RectTransform anchoredPosition="0 0" sizeDelta="140 140"/><Image/><ShrinkButton/></Object>
          <Object name="Rotate Right"><RectTransform anchoredPosition="200 0" sizeDelta="140 140"/><Image/><ShrinkButton/></Object>
          <Object name="Delete"><RectTransform anchoredPosition="400 0" sizeDelta="140 140"/><Image/><ShrinkButton/></Object>
        </Object>
      </Object>
    </Object></Template>)", "tests/edit.xml");
    canvas = doc->Instantiate(nullptr);
    editor = canvas->Find("Edit Canvas")->GetComponent<game::EditCanvas>();
    stamps = canvas->Find("Edit Canvas/Stamp Editor")->GetComponent<game::StampEditor>();
    picker = canvas->Find("Edit Canvas/Category Builder")->GetComponent<game::CategoryBuilder>();
    items = canvas->Find("Edit Canvas/Item Builder")->GetComponent<game::ItemBuilder>();
    album->categoryBuilder = engine::Ref<game::CategoryBuilder>(picker);
    scene = album;
    RunPoints();
    editor->Build();
    editor->OnAllDefault().Subscribe([this](bool _all) { allDefault.push_back(_all); });
  }

  game::ItemLayer* EditLayer(const std::string& _name) const {
    return canvas->Find("Edit Canvas/Layers/" + _name)->GetComponent<game::ItemLayer>();
  }
  game::XMLAlbum::PhotoData& Photo() { return *game::XMLAlbum::GetPhoto(PHOTO); }

  // Opens the editor on the photo as the album's Edit button does, and waits for the growth to end.
  void OpenEditor() {
    auto t = editor->Activate(PHOTO, {540, 960}, PagePhotoWorld());
    Finish(t);
    ASSERT_TRUE(editor->Active());
  }
  void CloseEditor(bool _save) {
    auto t = editor->Deactivate(_save);
    Finish(t);
    ASSERT_FALSE(t.IsFailed());
    ASSERT_FALSE(editor->Active());
  }
  engine::Vector2 PagePhotoWorld() const { return canvas->Find("Page Photo")->Transform()->WorldPosition(); }

  // The stamps under the stamp parent, back to front, as "Stele 3" names.
  std::vector<std::string> StampOrder() const {
    std::vector<std::string> out;
    for (game::Stamp* s : stamps->Stamps()) out.push_back(s->Category() + " " + std::to_string(s->Index()));
    return out;
  }
  game::Stamp* AddStamp(int _index, engine::Vector2 _at = {0, 0}, float _rotation = 0, float _scale = 0.75f,
                        bool _select = true) {
    stamps->CreateStamp(game::Item::Get("Stele"), _index, _at.x, _at.y, _rotation, _scale, _select);
    return stamps->Stamps().back();
  }
  // The test sheets' stamp pictures are a few units across: give a stamp a size a finger can take.
  static void Resize(game::Stamp* _stamp, float _w, float _h) {
    _stamp->Owner()->Transform()->SetSizeDelta({_w, _h});
    _stamp->CalculateCorners();
  }

  // Screen pixels of a point given in design units from the usable screen's centre.
  static engine::Vector2 ScreenAt(engine::Vector2 _anchored) {
    return {(540 + _anchored.x) * SCREEN_SCALE, (960 + _anchored.y) * SCREEN_SCALE};
  }
  static engine::Vector2 ScreenOf(engine::GameObject* _o) {
    engine::Vector2 w = _o->Transform()->WorldPosition();
    return {w.x * SCREEN_SCALE, w.y * SCREEN_SCALE};
  }
  void Press(engine::Vector2 _screen) {
    engine::Input::FeedPointerDown(engine::Input::MOUSE_POINTER_ID, _screen);
    Frames(1);
  }
  void Release(engine::Vector2 _screen) {
    engine::Input::FeedPointerUp(engine::Input::MOUSE_POINTER_ID, _screen);
    Frames(1);
  }
  void TapAt(engine::Vector2 _screen) {
    engine::Input::FeedPointerDown(engine::Input::MOUSE_POINTER_ID, _screen);
    engine::Input::FeedPointerUp(engine::Input::MOUSE_POINTER_ID, _screen);
    Frames(1);
  }
  // Presses at _from, moves by _by screen pixels in _steps frames (one move a frame) and releases there;
  // _during runs after each move.
  template <class F>
  void DragBy(engine::Vector2 _from, engine::Vector2 _by, int _steps, F&& _during) {
    Press(_from);
    for (int i = 1; i <= _steps; ++i) {
      engine::Input::FeedPointerMove(engine::Input::MOUSE_POINTER_ID, _from + _by * (float(i) / float(_steps)));
      Frames(1);
      _during(_from + _by * (float(i) / float(_steps)));
    }
    Release(_from + _by);
  }
  void DragBy(engine::Vector2 _from, engine::Vector2 _by, int _steps = 10) {
    DragBy(_from, _by, _steps, [](engine::Vector2) {});
  }
  engine::GameObject* Tool(const std::string& _name) const { return canvas->Find("Edit Canvas/Tool Panel/" + _name); }
  game::ShrinkButton* ToolButton(const std::string& _name) const { return Tool(_name)->GetComponent<game::ShrinkButton>(); }

  FakeAlbum* album = nullptr;
  game::EditCanvas* editor = nullptr;
  game::StampEditor* stamps = nullptr;
  std::vector<bool> allDefault;  // what OnAllDefault said, in order
};
