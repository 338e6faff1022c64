#pragma once
// The makeup and dress-up scenes as real scenes, loaded through the transition manager: the character's
// item layers (every one shows the session's saved item), the scene's category picker(s) and item picker
// from the picker fixture's templates, the four buttons, and in the dress-up scene the bubble's place
// and the particles. The level selects and the end screen are bare scenes to land on. The main scene
// also holds the bubble pool; the message panel and the bubble are test templates.
//
// Makeup offers Fusta, Jacheta and Bluza; dress-up offers Rochie (with Curea) and Pantofi in Looks, and
// Rochie (with Curea), Pantofi and Bluza in Events. Rochie bursts at three positions P0, P1, P2.
// Events level 1 has two encouraging lines and one discouraging line; level 2's encouraging text is
// empty; level 3 has none.
#include <memory>
#include <string>
#include <vector>

#include "PickerFixture.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/assets/Pool.h"
#include "game/styling/DressupManager.h"
#include "game/styling/MakeupManager.h"
#include "game/styling/MessageBubble.h"

class StylingScenesFixture : public PickerFixture {
 protected:
  static constexpr const char* POSITIVE_1[] = {"Lovely!", "Great pick!"};
  static constexpr const char* NEGATIVE_1 = "Hmm, not for this party.";

  void SetUp() override {
    PickerFixture::SetUp();
    game::RegisterStylingSceneComponents();
    SetSession(game::GameType::Looks, 1, game::GameSceneType::Makeup);
    AddTemplateFile("Loading", R"(<Template><Object name="Loading"><CanvasGroup/><FullscreenPanel group="Loading"/>
      </Object></Template>)", "Prefab");
    AddTemplateFile("Message", R"(<Template><Object name="Message"><CanvasGroup/>
      <MessagePanel group="Message" background="Message/Backdrop" ok="Message/Card/Ok" text="Message/Card/Text"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Card"><Object name="Text"><Text text="authored"/></Object>
        <Object name="Ok"><Image/><ShrinkButton/></Object></Object></Object></Template>)", "Prefab");
    AddTemplateFile("Bubble", R"(<Template><Object name="Bubble"><RectTransform sizeDelta="640 280"/>
      <CanvasGroup alpha="0" interactable="false" blocksRaycasts="false"/>
      <MessageBubble group="Bubble" bubble="Bubble/Balloon" text="Bubble/Balloon/Text" emoticonOutline="Bubble/Outline"
                     emoticon="Bubble/Outline/Emoticon" duration="3"/>
      <Object name="Balloon"><Image/><Object name="Text"><Text/></Object></Object>
      <Object name="Outline"><Image/><Object name="Emoticon"><Image/></Object></Object>
    </Object></Template>)");
    AddText("Positive 1", "Lovely!\nGreat pick!\n");  // the final line feed makes no empty line
    AddText("Negative 1", "Hmm, not for this party.");
    AddText("Positive 2", "");
    AddText("Negative 2", "\n\n");
    AddScene("Makeup", MakeupScene());
    AddScene("Dressup", DressupScene());
    for (const char* bare : {"LS Looks", "LS Events", "End Screen"})
      AddScene(bare, "<Scene><Object name=\"" + std::string(bare) + "\"><GameScene/></Object></Scene>");
    Boot();
    GameObject* pools = GameObject::CreateInScene("Bubbles", engine::SceneManager::MainScene());
    pools->SetActive(false);
    pool = pools->AddComponent<game::Pool>();
    pool->reference.Address = "Bubble";
    pools->SetActive(true);
    engine::Random::Seed(16);
  }

  using GameObject = engine::GameObject;

  void AddScene(const std::string& _name, const std::string& _xml) {
    Write("scenes/" + _name + ".xml", _xml);
    AddAsset(_name, "Scene", "scenes/" + _name + ".xml");
  }

  // The character, with every layer showing its saved item; _root names the scene's root object.
  static std::string Character(const std::string& _root) {
    auto layer = [&](const std::string& _item, const std::string& _more = "") {
      return "<Object name=\"" + _item + "\"><Image/><ItemLayer item=\"" + _item + "\" loadOldData=\"true\">" + _more +
             "</ItemLayer></Object>";
    };
    std::string p = _root + "/Character/";
    return R"(<Object name="Character"><RectTransform sizeDelta="600 1200"/>
        <ZoomView><zooms><entry type="None" position="0 0" scale="1"/>
          <entry type="Body" position="0 100" scale="1.5" startZoomed="true"/></zooms></ZoomView>
        <Object name="P0"><RectTransform anchoredPosition="-100 300"/></Object>
        <Object name="P1"><RectTransform anchoredPosition="0 0"/></Object>
        <Object name="P2"><RectTransform anchoredPosition="100 -300"/></Object>)" +
           layer("Rochie", "<particlePositions><Ref path=\"" + p + "P0\"/><Ref path=\"" + p + "P1\"/><Ref path=\"" + p +
                               "P2\"/></particlePositions>") +
           layer("Curea") + layer("Bluza") + layer("Fusta") + layer("Jacheta") + layer("Pantofi") + "</Object>";
  }
  static std::string Entries(const std::string& _root, const std::vector<std::pair<std::string, std::string>>& _layers) {
    std::string out;
    for (const auto& [layer, extra] : _layers)
      out += "<Entry Layer=\"" + _root + "/Character/" + layer + "\"" +
             (extra.empty() ? "" : " ExtraLayer=\"" + _root + "/Character/" + extra + "\"") + "/>";
    return out;
  }
  // A category picker named _name under _root, opening the scene's one item picker.
  static std::string Picker(const std::string& _root, const std::string& _name, const std::string& _entries) {
    std::string at = _root + "/" + _name;
    return "<Object name=\"" + _name + R"("><RectTransform anchoredPosition="0 -700" sizeDelta="1000 160"/><CanvasGroup/>
        <CategoryBuilder pageTemplate="Page" toggleTemplate="Category Button" toggleGroup=")" + at + R"(/Categories"
            itemBuilder=")" + _root + R"(/Item Builder" characterContainer=")" + _root + R"(/Character"
            scroller=")" + at + R"(/Scroller" group=")" + at + R"("><categories>)" + _entries + R"(</categories></CategoryBuilder>
        <Object name="Categories"><ToggleGroup allowSwitchOff="true"/></Object>
        <Object name="Scroller"><RectTransform sizeDelta="800 160"/><Image/><RectMask/>
          <HorizontalPagedScroll content=")" + at + R"(/Scroller/Content" vertical="false"/>
          <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
            <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/></Object></Object>
      </Object>)";
  }
  static std::string ItemPicker(const std::string& _root) {
    std::string at = _root + "/Item Builder";
    return R"(<Object name="Item Builder"><RectTransform sizeDelta="800 200"/><CanvasGroup blocksRaycasts="false"/>
        <ItemBuilder scroller=")" + at + R"(/Scroller" group=")" + at + R"(" pageTemplate="Page"
            toggleTemplate="Item Thumbnail" toggleGroup=")" + at + R"(/Items" extraToggleGroup=")" + at + R"(/Extra Items"
            extendTime="0.5" extendedPosition="0 300" retractedPosition="0 -300" characterContainer=")" + _root + R"(/Character"/>
        <Object name="Items"><ToggleGroup allowSwitchOff="true"/></Object>
        <Object name="Extra Items"><ToggleGroup allowSwitchOff="true"/></Object>
        <Object name="Scroller"><RectTransform sizeDelta="300 100"/><Image/><RectMask/>
          <HorizontalPagedScroll content=")" + at + R"(/Scroller/Content" vertical="false"/>
          <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
            <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/></Object></Object>
      </Object>)";
  }
  static std::string Buttons() {
    std::string out;
    int x = -450;
    for (const char* b : {"Back", "Hint", "Next", "Reset"}) {
      out += "<Object name=\"" + std::string(b) + "\"><RectTransform anchoredPosition=\"" + std::to_string(x) +
             " 850\" sizeDelta=\"160 160\"/><Image/><Button/></Object>";
      x += 300;
    }
    return out;
  }
  static std::string ButtonFields(const std::string& _root) {
    return " back=\"" + _root + "/Back\" hint=\"" + _root + "/Hint\" next=\"" + _root + "/Next\" reset=\"" + _root + "/Reset\"";
  }
  static std::string MakeupScene() {
    return R"(<Scene><Object name="Makeup"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
      <MakeupManager)" + ButtonFields("Makeup") + R"( categoryBuilder="Makeup/Category Builder"/>)" +
           Character("Makeup") + Picker("Makeup", "Category Builder", Entries("Makeup", {{"Fusta", ""}, {"Jacheta", ""}, {"Bluza", ""}})) +
           ItemPicker("Makeup") + Buttons() + "</Object></Scene>";
  }
  static std::string DressupScene() {
    return R"(<Scene><Object name="Dressup"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
      <DressupManager)" + ButtonFields("Dressup") + R"( messageParent="Dressup/Message Parent" particles="Dressup/Particles"
          bubbleRef="Bubble" categoryBuilderLooks="Dressup/Category Builder Looks"
          categoryBuilderEvents="Dressup/Category Builder Events">
        <positiveMessages><entry address="Positive 1"/><entry address="Positive 2"/></positiveMessages>
        <negativeMessages><entry address="Negative 1"/><entry address="Negative 2"/></negativeMessages>
      </DressupManager>)" +
           Character("Dressup") +
           Picker("Dressup", "Category Builder Looks", Entries("Dressup", {{"Rochie", "Curea"}, {"Pantofi", ""}})) +
           Picker("Dressup", "Category Builder Events", Entries("Dressup", {{"Rochie", "Curea"}, {"Pantofi", ""}, {"Bluza", ""}})) +
           ItemPicker("Dressup") + Buttons() + R"(
      <Object name="Message Parent"><RectTransform anchoredPosition="300 500"/></Object>
      <Object name="Particles"><RectTransform sizeDelta="10 10"/><ParticleSystem count="4" lifetime="30" playOnAwake="false"/></Object>
    </Object></Scene>)";
  }

  // Loads a scene as the buttons do (without the loading screen, so the test need not wait for it).
  void Go(const std::string& _scene) {
    ASSERT_FALSE(game::TransitionManager::Loading());
    auto t = game::TransitionManager::LoadScene(_scene, false, false);
    Finish(t);
    ASSERT_FALSE(t.IsFailed());
    Frames(2);
  }
  // Runs until the scene named is loaded and its change has ended; false after _frames.
  bool RunUntilScene(const std::string& _scene, int _frames = 900) {
    for (int i = 0; i < _frames; ++i) {
      if (game::TransitionManager::CurrentSceneName() == _scene && !game::TransitionManager::Loading()) {
        Frames(2);
        return true;
      }
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }

  static engine::Button* ButtonOf(const std::string& _scene, const std::string& _name) {
    GameObject* o = engine::SceneManager::Find(_scene + "/" + _name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  // A press as a player makes it: nothing happens unless the button is interactable.
  static void Press(const std::string& _scene, const std::string& _name) {
    engine::Button* b = ButtonOf(_scene, _name);
    ASSERT_NE(b, nullptr) << _scene << "/" << _name;
    b->Press();
  }
  static bool Interactable(const std::string& _scene, const std::string& _name) { return ButtonOf(_scene, _name)->Interactable(); }
  static game::ItemLayer* SceneLayer(const std::string& _scene, const std::string& _layer) {
    GameObject* o = engine::SceneManager::Find(_scene + "/Character/" + _layer);
    return o ? o->GetComponent<game::ItemLayer>() : nullptr;
  }
  // A choice as the item picker makes it: shown and saved.
  static void Choose(const std::string& _scene, const std::string& _layer, int _index) {
    game::ItemLayer* l = SceneLayer(_scene, _layer);
    ASSERT_NE(l, nullptr) << _layer;
    l->SetIndex(_index);
    l->Save();
  }
  static game::DressupManager* Dressup() {
    GameObject* o = engine::SceneManager::Find("Dressup");
    return o ? o->GetComponent<game::DressupManager>() : nullptr;
  }
  static game::MakeupManager* Makeup() {
    GameObject* o = engine::SceneManager::Find("Makeup");
    return o ? o->GetComponent<game::MakeupManager>() : nullptr;
  }
  // Active bubbles under the bubble's place.
  static int BubblesOut() {
    GameObject* parent = engine::SceneManager::Find("Dressup/Message Parent");
    int n = 0;
    for (GameObject* c : parent->Children()) n += c->ActiveSelf() ? 1 : 0;
    return n;
  }

  game::Pool* pool = nullptr;
};
