#pragma once
// The category and item pickers in a small dress-up scene: a character of item layers in a zoom view,
// the category picker and the item picker built from test templates, a fake scene controller that
// records what the layers and pickers ask of it, and the resident managers the coin unlock needs
// (panels, prefabs, sprites, the save file in a folder of the test's own).
//
// Categories, in button order: Rochie (10 items, with Curea as its extra layer of 2; fades Jacheta;
// excludes Bluza), Bluza (5), Jacheta (3), Pantofi (18); in the album Lights (3) and Stele (a stamp
// category of 4). The character also wears Fusta (5, and 18 in Looks level 1), which no picker offers
// unless a test says so. Looks level 1 offers 3, 1, 2, 2 and 18 of them. Events level 1 in the dress-up scene
// unless a test says otherwise. Thumbnails show "<Entry> T <sheet level> <index>".
//
// Lock table 0 (Events): Rochie 4 costs 100 and Rochie 5 is ad, Curea 2 costs 30, Pantofi 7 costs 20;
// table 1 (Looks level 1): Rochie 2 costs 40; table 7 (the album): Stele 2 costs 50. Transparency table
// 0: Jacheta 1 at 0.3, Jacheta 2 at the default 0.5.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StylingFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Text.h"
#include "engine/tween/TweenManager.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameScene.h"
#include "game/core/TransitionManager.h"
#include "game/data/DataSettings.h"
#include "game/data/LockManager.h"
#include "game/data/TransparencyManager.h"
#include "game/data/XMLData.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/IStampEditor.h"
#include "game/styling/ItemBuilder.h"
#include "game/styling/StylingScene.h"
#include "game/ui/PanelManager.h"

// The scene controller as the pickers and layers see it, recording what it is asked; in the album it
// also plays the photo editor and its stamp editor.
class FakeStylingScene : public game::GameScene,
                         public game::IDressupScene,
                         public game::IPhotoEditor,
                         public game::IStampEditor {
 public:
  struct StampCall {
    std::string Category;
    int Index;
    float X, Y, Rotation, Scale;
    bool Select;
  };

  engine::Ref<game::CategoryBuilder> categoryBuilder;
  std::vector<game::MessageType> bubbles;
  int clears = 0;
  int bursts = 0;
  std::string photo = "2024-05-01 10-00-00-123";
  std::vector<StampCall> stamps;
  std::vector<std::pair<std::string, std::vector<std::string>>> restored;  // photo, stamp categories

  game::ICategoryBuilder* CategoryBuilder() override { return categoryBuilder.Get(); }
  void CreateMessageBubble(game::MessageType _type) override { bubbles.push_back(_type); }
  void ClearAnyMessageBubble() override { ++clears; }
  void EmitParticlesAt(std::vector<engine::Ref<engine::RectTransform>>) override { ++bursts; }

  const std::string& PhotoName() const override { return photo; }
  game::IStampEditor* StampEditor() override { return this; }
  void Build(const std::string& _photoName, const std::vector<game::Category>& _categories) override {
    std::vector<std::string> names;
    for (const game::Category& c : _categories) names.push_back(c.Layer->Item()->Name());
    restored.emplace_back(_photoName, names);
  }
  void CreateStamp(const game::Item& _item, int _index, float _x, float _y, float _rotation, float _scale,
                   bool _select) override {
    stamps.push_back({_item.Name(), _index, _x, _y, _rotation, _scale, _select});
  }
};

// The test templates. The thumbnail: the toggle's target graphic "Picture", the lock badge "Lock" as
// the second child with the price label as its first child, the check frame last.
inline const char* ITEM_THUMBNAIL = R"(<Template><Object name="Thumbnail">
  <RectTransform sizeDelta="120 120"/><Image/>
  <Toggle targetGraphic="Thumbnail/Picture" checkGraphic="Thumbnail/Check"/>
  <Object name="Picture"><Image/></Object>
  <Object name="Lock"><Image/><Object name="Price"><Text/></Object></Object>
  <Object name="Check"><Image/></Object>
</Object></Template>)";
inline const char* CATEGORY_BUTTON = R"(<Template><Object name="Button">
  <RectTransform sizeDelta="160 160"/><Image/><Toggle checkGraphic="Button/On"/>
  <Object name="On"><Image/></Object>
</Object></Template>)";
inline const char* PAGE = R"(<Template><Object name="Page"><RectTransform sizeDelta="520 120"/>
  <HorizontalLayoutGroup/></Object></Template>)";
inline const char* COINS_FOR_ITEM = R"(<Template><Object name="Coins For Item"><CanvasGroup/>
  <CoinsForItemPanel group="Coins For Item" background="Coins For Item/Backdrop" panelGroup="Coins For Item/Dialog"
                     coin="Coins For Item/Coin"/>
  <Object name="Backdrop"><CanvasGroup/><Image/></Object>
  <Object name="Dialog"><CanvasGroup/><Image/></Object>
  <Object name="Coin"><RectTransform sizeDelta="128 128"/>
    <Object name="Picture"><RectTransform sizeDelta="128 128"/><Image/></Object></Object>
</Object></Template>)";

class PickerFixture : public StylingFixture {
 protected:
  // Per category: its entry name, tag, Events / album count, Looks level 1 count.
  struct Entry {
    const char* Name;
    const char* Tag;
    int Events, Album, Looks;
    const char* Extra;  // <exclusives>, <transparents>
    bool Stamp;
  };
  static constexpr float EXTEND_TIME = 0.5f;
  static constexpr engine::Vector2 EXTENDED{0, 300};
  static constexpr engine::Vector2 RETRACTED{0, -300};

  void SetUp() override {
    StylingFixture::SetUp();
    engine::Input::Reset();
    engine::Input::Install();
    data = dir / "data";
    std::filesystem::create_directories(data);
    game::DataSettings::SetDataFolder(data);
    game::XMLData::Unload();
    const Entry entries[] = {
        {"Rochie", "Dressup", 10, 0, 3, "<transparents><Ref address=\"Jacheta\"/></transparents>\n<exclusives><Ref address=\"Bluza\"/></exclusives>\n", false},
        {"Curea", "Dressup", 2, 0, 1, "", false},
        {"Bluza", "Dressup", 5, 0, 2, "", false},
        {"Fusta", "Dressup", 5, 0, 18, "", false},
        {"Jacheta", "Dressup", 3, 0, 2, "", false},
        {"Pantofi", "Dressup", 18, 0, 18, "", false},
        {"Lights", "Album", 0, 3, 0, "", false},
        {"Stele", "Album", 0, 4, 0, "", true},
    };
    std::vector<std::string> buttons;
    for (const Entry& e : entries) {
      EntryText t;
      t.Tag = e.Tag;
      t.ItemPattern = std::string(e.Name) + " $_#";
      t.ThumbnailPattern = std::string(e.Name) + " T $ #";
      t.ButtonPattern = std::string(e.Name) + " ! % @";
      t.Stamp = e.Stamp ? "true" : "false";
      t.Levels = LevelText(std::string(e.Name) + " L0 #", 1, 0, e.Events, e.Album) +
                 LevelText(std::string(e.Name) + " L1 #", 1, e.Looks, 0, 0);
      t.Extra = e.Extra;
      AddItem(e.Name, t.Xml());
      AddSheet(std::string(e.Name) + " L0 0", Sprites(e.Name, 0, std::max(e.Events, e.Album)));
      AddSheet(std::string(e.Name) + " L1 0", Sprites(e.Name, 1, e.Looks));
      for (const char* status : {"On", "Off"})
        for (const char* type : {"Looks", "Events"})
          for (const char* scene : {"Makeup", "Dressup", "Album"})
            buttons.push_back(std::string(e.Name) + " " + status + " " + type + " " + scene);
    }
    AddSheet("Runtime0", buttons);
    AddTemplateFile("Item Thumbnail", ITEM_THUMBNAIL);
    AddTemplateFile("Category Button", CATEGORY_BUTTON);
    AddTemplateFile("Page", PAGE);
    AddTemplateFile("Coins For Item", COINS_FOR_ITEM, "Prefab");
    // One lock and transparency table per index 0..7 (Events, Looks 1..6, the album).
    std::vector<game::TableText> locks(8), fades(8);
    for (int i = 0; i < 8; ++i) {
      locks[size_t(i)] = {"Lock " + std::to_string(i), ""};
      fades[size_t(i)] = {"Transparency " + std::to_string(i), ""};
    }
    locks[0].Text = "Rochie, 100 4, ad 5\nCurea, 30 2\nPantofi, 20 7";
    locks[1].Text = "Rochie, 40 2";
    locks[7].Text = "Stele, 50 2";
    fades[0].Text = "Jacheta, 1 0.3, 2";
    ASSERT_TRUE(game::LockManager::Build(locks));
    ASSERT_TRUE(game::TransparencyManager::Build(fades));
    SetSession(game::GameType::Events, 1, game::GameSceneType::Dressup);
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    game::XMLData::Unload();
    game::LockManager::Clear();
    game::TransparencyManager::Clear();
    game::IPhotoEditor::Unregister();
    game::PanelManager::OnCountChanged.Clear();
    game::TransitionManager::OnLoadingChanged.Clear();
    game::GameManager::BlockKeys = false;
    StylingFixture::TearDown();
  }

  // The item and thumbnail sprites of items 1.._count of a sheet level: "Rochie 0_3", "Rochie T 0 3".
  static std::vector<std::string> Sprites(const std::string& _entry, int _level, int _count) {
    std::vector<std::string> out;
    for (int i = 1; i <= _count; ++i) {
      out.push_back(_entry + " " + std::to_string(_level) + "_" + std::to_string(i));
      out.push_back(_entry + " T " + std::to_string(_level) + " " + std::to_string(i));
    }
    return out;
  }
  void AddTemplateFile(const std::string& _name, const std::string& _xml, const std::string& _labels = "") {
    Write("templates/" + _name + ".xml", _xml);
    AddAsset(_name, "Template", "templates/" + _name + ".xml", _labels);
  }

  // Reads the catalogue, builds the resident managers and runs until the first (empty) scene has loaded,
  // then loads the button pictures.
  void Boot() {
    Write("Empty.xml", "<Scene><Object name=\"Nothing\"/></Scene>");
    AddAsset("Empty", "Scene", "Empty.xml");
    Start();
    engine::SceneDocument::Parse(R"(<Scene>
      <Object name="Managers">
        <GameManager clickBlocker="Click Blocker"/>
        <TransitionManager sceneToLoadOnStart="Empty"/>
        <PrefabManager/>
        <SpriteManager/>
      </Object>
      <Object name="Panels">
        <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
        <Canvas sortingOrder="50"/>
        <PanelManager/>
      </Object>
      <Object name="Click Blocker" active="false">
        <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
        <Canvas sortingOrder="90"/>
        <Image color="#00000000"/>
      </Object></Scene>)", "main.xml")->InstantiateInto(engine::SceneManager::MainScene());
    // The prefabs load with the first scene's awake point, which needs a controller.
    for (int i = 0; i < 600 && (game::TransitionManager::Loading() || game::TransitionManager::CurrentSceneName() != "Empty");
         ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(game::TransitionManager::CurrentSceneName(), "Empty");
    ASSERT_FALSE(game::TransitionManager::Loading());
    LoadAtlas("Runtime", {{"Runtime0", "Runtime0A"}});
  }

  static std::string Layer(const std::string& _item, const std::string& _fields = "") {
    return "<Object name=\"" + _item + "\"><Image/><ItemLayer item=\"" + _item + "\" " + _fields + "/></Object>";
  }
  static std::string Categories(const std::vector<std::pair<std::string, std::string>>& _layers) {
    std::string out;
    for (const auto& [layer, extra] : _layers)
      out += "<Entry Layer=\"Canvas/Character/" + layer + "\"" + (extra.empty() ? "" : " ExtraLayer=\"Canvas/Character/" + extra + "\"") + "/>";
    return out;
  }
  // The dress-up categories (and in the album the album's) in a scene controlled by a fake controller;
  // runs the scene's awake and start points, so the layers have their sheets.
  // _categories: the <categories> entries (Categories()); empty for the scene's own.
  void MakeScene(const std::string& _thumbnail = "Item Thumbnail", const std::string& _button = "Category Button",
                 std::string _categories = "") {
    bool album = session->Scene == game::GameSceneType::Album;
    scene = engine::GameObject::Create("Scene")->AddComponent<FakeStylingScene>();
    game::IPhotoEditor::Register(scene);
    std::string categories = !_categories.empty() ? _categories
                             : album ? Categories({{"Lights", ""}, {"Stele", ""}})
                                     : Categories({{"Rochie", "Curea"}, {"Bluza", ""}, {"Jacheta", ""}, {"Pantofi", ""}});
    auto doc = engine::SceneDocument::Parse(std::string(R"(<Template><Object name="Canvas">
      <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
      <Object name="Character"><RectTransform sizeDelta="600 1200"/>
        <ZoomView><zooms><entry type="None" position="0 0" scale="1"/>
          <entry type="Body" position="0 100" scale="1.5" startZoomed="true"/></zooms></ZoomView>
        <Object name="P0"/>)") +
        R"(<Object name="Rochie"><Image/><ItemLayer item="Rochie">
          <particlePositions><Ref path="Canvas/Character/P0"/></particlePositions></ItemLayer></Object>)" + Layer("Curea") + Layer("Bluza") + Layer("Fusta") + Layer("Jacheta") + Layer("Pantofi") +
        Layer("Lights") + Layer("Stele") + R"(
      </Object>
      <Object name="Category Builder"><RectTransform anchoredPosition="0 -700" sizeDelta="1000 160"/><CanvasGroup/>
        <CategoryBuilder pageTemplate="Page" toggleTemplate=")" + _button + R"(" toggleGroup="Canvas/Category Builder/Categories"
            itemBuilder="Canvas/Item Builder" characterContainer="Canvas/Character" scroller="Canvas/Category Builder/Scroller"
            group="Canvas/Category Builder"><categories>)" + categories + R"(</categories></CategoryBuilder>
        <Object name="Categories"><ToggleGroup allowSwitchOff="true"/></Object>
        <Object name="Scroller"><RectTransform sizeDelta="800 160"/><Image/><RectMask/>
          <HorizontalPagedScroll content="Canvas/Category Builder/Scroller/Content" vertical="false"/>
          <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
            <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/></Object></Object>
      </Object>
      <Object name="Item Builder"><RectTransform sizeDelta="800 200"/><CanvasGroup blocksRaycasts="false"/>
        <ItemBuilder scroller="Canvas/Item Builder/Scroller" group="Canvas/Item Builder" pageTemplate="Page"
            toggleTemplate=")" + _thumbnail + R"(" toggleGroup="Canvas/Item Builder/Items"
            extraToggleGroup="Canvas/Item Builder/Extra Items" extendTime="0.5" extendedPosition="0 300"
            retractedPosition="0 -300" characterContainer="Canvas/Character"/>
        <Object name="Items"><ToggleGroup allowSwitchOff="true"/></Object>
        <Object name="Extra Items"><ToggleGroup allowSwitchOff="true"/></Object>
        <Object name="Scroller"><RectTransform sizeDelta="300 100"/><Image/><RectMask/>
          <HorizontalPagedScroll content="Canvas/Item Builder/Scroller/Content" vertical="false"/>
          <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
            <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/></Object></Object>
      </Object>
    </Object></Template>)", "tests/pickers.xml");
    canvas = doc->Instantiate(nullptr);
    picker = canvas->Find("Category Builder")->GetComponent<game::CategoryBuilder>();
    items = canvas->Find("Item Builder")->GetComponent<game::ItemBuilder>();
    scene->categoryBuilder = engine::Ref<game::CategoryBuilder>(picker);
    RunPoints();
  }
  // Takes the scene away and makes it again (for the session as it is now).
  void Rebuild(const std::string& _categories = "") {
    if (canvas) engine::GameObject::DestroyImmediate(canvas);
    if (scene) engine::GameObject::DestroyImmediate(scene->Owner());
    for (const char* atlas : {"Rochie", "Curea", "Bluza", "Fusta", "Jacheta", "Pantofi", "Lights", "Stele"})
      game::SpriteManager::ReleaseAtlas(atlas);
    MakeScene("Item Thumbnail", "Category Button", _categories);
  }
  void RunPoints() {
    auto awake = scene->_AwakePoint();
    Finish(awake);
    ASSERT_FALSE(awake.IsFailed());
    auto start = scene->_StartPoint();
    Finish(start);
    ASSERT_FALSE(start.IsFailed());
  }

  // A tap, as the toggle's click handler does it.
  static void Tap(engine::Toggle* _toggle) {
    ASSERT_NE(_toggle, nullptr);
    _toggle->SetIsOn(!_toggle->IsOn());
  }
  // Builds the category picker and opens category _index, running until the item picker is out.
  void Open(size_t _index) {
    if (picker->PageCount() == 0) picker->Build();
    Tap(picker->Button(_index));
    Frames(int(std::ceil(2 * EXTEND_TIME * 60)) + 40);
  }

  game::ItemLayer* LayerOf(const std::string& _name) const {
    return canvas->Find("Character/" + _name)->GetComponent<game::ItemLayer>();
  }
  engine::Toggle* Thumbnail(int _position) const { return items->ThumbnailAt(_position); }
  engine::GameObject* Badge(int _position) const { return Thumbnail(_position)->Owner()->GetChild(1); }
  std::string Price(int _position) const { return Badge(_position)->GetChild(0)->GetComponent<engine::Text>()->GetText(); }
  std::string PictureOf(int _position) const {
    return SpriteOf(dynamic_cast<engine::Image*>(Thumbnail(_position)->TargetGraphic()));
  }
  // The positions whose thumbnails are on.
  std::vector<int> OnPositions() const {
    std::vector<int> on;
    for (int p = 1; p <= items->ThumbnailCount(); ++p)
      if (Thumbnail(p)->IsOn()) on.push_back(p);
    return on;
  }
  // Whether the save file on disk holds the unlock of _index of _category under lock table _table.
  bool FileUnlocked(int _table, const std::string& _category, int _index) const {
    std::ifstream in(data / "data", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    auto parsed = game::XMLData::Parse(bytes);
    if (!parsed) return false;
    for (const auto& level : parsed.Value().Levels)
      if (level.Level == _table)
        for (const auto& category : level.Categories)
          if (category.Name == _category)
            for (int index : category.Unlocks)
              if (index == _index) return true;
    return false;
  }
  // Runs frames until the panel stack is empty again (the coin unlock has run its course).
  bool RunPanelsToClose(int _maxFrames = 600) {
    for (int i = 0; i < _maxFrames; ++i) {
      Frames(1);
      if (i > 0 && game::PanelManager::Count() == 0) return true;
    }
    return false;
  }

  // "Click UI" requests (the test has no audio manager, so each is logged as a failure to play).
  int Clicks() const { return log.Count("to play Click UI"); }

  engine::LogCapture log;
  std::filesystem::path data;
  FakeStylingScene* scene = nullptr;
  engine::GameObject* canvas = nullptr;
  game::CategoryBuilder* picker = nullptr;
  game::ItemBuilder* items = nullptr;
};
