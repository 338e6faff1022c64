#pragma once
// A level select of either mode as the content lays one out: six level buttons two to a page of a
// paged scroller, an album button, a highlight layer with its two emitters, and the managers it needs
// (sprites with the "Runtime" atlas, prefabs, panels, the bubble pool). The speech bubbles are a
// stand-in that records what the level select asks of them; the makeup scene is an empty one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ui/DialogFixture.h"
#include "engine/io/Texture.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/assets/Pool.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameScene.h"
#include "game/data/XMLAlbum.h"
#include "game/menus/IMessageBubbles.h"
#include "game/menus/LSManager.h"
#include "game/menus/LevelButton.h"
#include "game/menus/LevelSelectComponents.h"

namespace levelselect {

// Spawns plain objects from the real pool and remembers every request; a spawn can be held back a frame
// to show what a tap during a spawn does.
class FakeBubbles : public game::IMessageBubbles {
 public:
  struct Call {
    engine::Ref<engine::GameObject> Bubble;  // the bubble (for a transition) or its new parent (a spawn)
    game::BubbleContent Content;
  };
  std::vector<Call> Spawns;
  std::vector<Call> Transitions;
  bool SlowSpawn = false;

  engine::Task<engine::GameObject*> Spawn(game::Pool* _pool, engine::GameObject* _parent, game::BubbleContent _content) override {
    Spawns.push_back({engine::Ref<engine::GameObject>(_parent), _content});
    engine::Ref<game::Pool> pool(_pool);
    engine::Ref<engine::GameObject> parent(_parent);
    if (SlowSpawn) co_await engine::NextFrame();
    if (!pool) co_return nullptr;
    co_return co_await pool->Spawn(parent.Get());
  }
  void TransitionInto(engine::GameObject* _bubble, game::Pool*, game::BubbleContent _content) override {
    Transitions.push_back({engine::Ref<engine::GameObject>(_bubble), std::move(_content)});
  }
  // The content the bubble shows now: the last transition's, else its spawn's.
  const game::BubbleContent& Showing() const { return Transitions.empty() ? Spawns.back().Content : Transitions.back().Content; }
};

inline const char* ModeName(game::GameType _type) { return _type == game::GameType::Events ? "Events" : "Looks"; }

// The content's level list, both modes, six levels each.
inline std::string FullLevelList() {
  std::string xml = "<Levels>\n";
  for (const char* mode : {"Looks", "Events"}) {
    xml += std::string("  <Mode type=\"") + mode + "\">\n";
    for (int l = 1; l <= 6; ++l) {
      std::string n = std::to_string(l);
      xml += "    <Level level=\"" + n + "\" title=\"" + mode + "\\n" + n + "\" description=\"About " + mode + " " + n +
             ".\" on=\"Level " + mode + " " + n + " On\" off=\"Level " + mode + " " + n + " Off\"/>\n";
    }
    xml += "  </Mode>\n";
  }
  return xml + "</Levels>\n";
}

class LevelSelectFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    game::RegisterLevelSelectComponents();
    bubbles = std::make_shared<FakeBubbles>();
    game::IMessageBubbles::Install(bubbles);
    game::XMLAlbum::Unload();
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    game::IMessageBubbles::Install(nullptr);
    game::GameManager::Session = nullptr;
    game::XMLAlbum::Unload();
    DialogFixture::TearDown();
  }

  // Writes the content and boots onto the empty scene, with the Runtime atlas loaded. The tutorials are
  // marked as seen unless _tutorialsSeen is false.
  void BootLevelSelect(const std::string& _levelList = FullLevelList(), bool _tutorialsSeen = true) {
    if (withLevelList) {
      Write("levels.xml", _levelList);
      AddAsset("Levels", "Text", "levels.xml");
    }
    std::vector<std::string> sprites;
    for (const char* mode : {"Looks", "Events"})
      for (int l = 1; l <= 6; ++l)
        for (const char* look : {"On", "Off"})
          sprites.push_back(std::string("Level ") + mode + " " + std::to_string(l) + " " + look);
    Sheet("Runtime0", sprites);
    for (const char* other : {"Makeup0", "Dressup0", "Album0", "Other0"}) Sheet(other, {"Anything"});
    for (game::GameType t : {game::GameType::Looks, game::GameType::Events}) {
      std::string mode = ModeName(t);
      Write(mode + ".xml", Scene(t));
      AddAsset("LS " + mode, "Scene", mode + ".xml");
    }
    Write("Makeup.xml", "<Scene><Object name=\"Makeup\"><GameScene/></Object></Scene>");
    AddAsset("Makeup", "Scene", "Makeup.xml");
    Write("Bubble.xml", "<Template><Object name=\"Bubble\"><RectTransform sizeDelta=\"300 120\"/></Object></Template>");
    AddAsset("Bubble", "Template", "Bubble.xml");
    for (const char* panel : {"Looks Tutorial", "Events Tutorial", "Rate", "Loading"})
      AddTemplate(panel, std::string("<Template><Object name=\"") + panel + "\"><CanvasGroup/><FullscreenPanel group=\"" + panel +
                             "\"/></Object></Template>");
    Boot();
    engine::SceneDocument::Parse(R"(<Scene><Object name="Sprites"><SpriteManager/></Object>
        <Object name="Bubbles"><Pool reference="Bubble"/></Object></Scene>)", "managers.xml")
        ->InstantiateInto(engine::SceneManager::MainScene());
    Load("Runtime", "Runtime", "Runtime0");
    if (_tutorialsSeen) {
      game::XMLData::SetLSLooksTutorial(true);
      game::XMLData::SetLSEventsTutorial(true);
    }
  }

  // A sheet of 32 x 32 pixels whose sprites all show the same corner, with its alpha texture.
  void Sheet(const std::string& _name, const std::vector<std::string>& _sprites) {
    auto tex = engine::Texture::Create(32, 32, engine::TextureFormat::RGB24).Value();
    auto png = tex.EncodeToPNG().Value();
    Write(_name + ".png", std::string(png.begin(), png.end()));
    std::string list = "<Sprites>";
    for (const std::string& s : _sprites) list += "<Sprite name=\"" + s + "\" x=\"0\" y=\"0\" w=\"16\" h=\"8\"/>";
    Write(_name + ".sprites.xml", list + "</Sprites>");
    entries += "<Asset address=\"" + _name + "\" type=\"Sprites\" file=\"" + _name + ".png\" sprites=\"" + _name + ".sprites.xml\"/>\n";
    AddAsset(_name + "A", "Texture", _name + ".png");
  }
  void Load(const std::string& _atlas, const std::string& _tag, const std::string& _sheet) {
    std::vector<game::LoadRequest> requests{game::LoadRequest{_sheet, _sheet + "A"}};
    auto t = game::SpriteManager::LoadAtlas(_atlas, _tag, requests);
    Finish(t);
    ASSERT_FALSE(t.IsFailed()) << _atlas;
  }

  // The level select of a mode. The 1000 x 800 pager stands in the middle of the screen; a level button
  // is 400 x 600, left or right of its page's centre. The emitters live in a layer offset by (100, 50)
  // from the screen's centre and scaled by 2, so the highlight path has to be converted into it.
  // _buttonAttributes go on every level button (a title of its own, a missing sprite).
  std::string Scene(game::GameType _type) const {
    const std::string root = std::string("LS ") + ModeName(_type);
    const std::string content = root + "/Scroll/Content";
    std::string refs, pages;
    for (int page = 1; page <= 3; ++page) {
      pages += "<Object name=\"Page " + std::to_string(page) + "\"><RectTransform sizeDelta=\"1000 800\"/>";
      for (int l = page * 2 - 1; l <= page * 2; ++l) {
        const std::string n = std::to_string(l), path = content + "/Page " + std::to_string(page) + "/Level " + n;
        refs += "<Ref path=\"" + path + "\"/>";
        pages += "<Object name=\"Level " + n + "\"><RectTransform anchoredPosition=\"" + (l % 2 ? "-250" : "250") +
                 " 0\" sizeDelta=\"400 600\"/><Button targetGraphic=\"" + path + "/Picture\"/>" + "<LevelButton type=\"" +
                 ModeName(_type) + "\" level=\"" + n + "\" button=\"" + path + "\" image=\"" + path + "/Picture\" titleLabel=\"" +
                 path + "/Title\" descriptionLabel=\"" + path + "/Description\" play=\"" + path + "/Play\" particlesRect=\"" + path +
                 "\" " + buttonAttributes + "/>" +
                 "<Object name=\"Picture\"><RectTransform anchorMin=\"0 0\" anchorMax=\"1 1\" sizeDelta=\"0 0\"/><Image/></Object>"
                 "<Object name=\"Title\"><Text/></Object><Object name=\"Description\"><Text/></Object>"
                 "<Object name=\"Play\"><Image/></Object></Object>";
      }
      pages += "</Object>";
    }
    return "<Scene><Object name=\"" + root + "\"><RectTransform anchorMin=\"0 0\" anchorMax=\"1 1\" sizeDelta=\"0 0\"/>" +
           "<LSManager type=\"" + ModeName(_type) + "\" scroll=\"" + root + "/Scroll\" album=\"" + root + "/Album\" particleParent=\"" +
           root + "/Highlight\" particlesA=\"" + root + "/Highlight/Particles A\" particlesB=\"" + root +
           "/Highlight/Particles B\" particleMoveSpeed=\"40\" bubbleRef=\"Bubble\"><levels>" + refs + "</levels></LSManager>" +
           "<Object name=\"Scroll\"><RectTransform sizeDelta=\"1000 800\"/><Image/><RectMask/>"
           "<HorizontalPagedScroll content=\"" + content + "\" vertical=\"false\"/>"
           "<Object name=\"Content\"><RectTransform anchorMin=\"0 0\" anchorMax=\"0 1\" pivot=\"0 0.5\" sizeDelta=\"0 0\"/>"
           "<HorizontalLayoutGroup/><ContentSizeFitter horizontalFit=\"PreferredSize\"/>" + pages + "</Object></Object>" +
           "<Object name=\"Album\"><RectTransform anchoredPosition=\"0 -700\" sizeDelta=\"200 200\"/><Image/><Button/></Object>" +
           "<Object name=\"Highlight\"><RectTransform anchoredPosition=\"100 50\" localScale=\"2 2 1\"/>" +
           "<Object name=\"Particles A\" active=\"false\"><RectTransform sizeDelta=\"10 10\"/></Object>" +
           "<Object name=\"Particles B\" active=\"false\"><RectTransform sizeDelta=\"10 10\"/></Object></Object>" +
           "</Object></Scene>";
  }

  // A fresh session as a mode button makes it, then played up to the level select.
  std::shared_ptr<game::Session> NewSession(game::GameType _type, int _level = 1) {
    auto s = std::make_shared<game::Session>();
    s->Type = _type;
    s->Level = _level;
    game::GameManager::Session = s;
    return s;
  }
  // Changes scene and runs until the change has ended (the after-load point has then started).
  void Go(const std::string& _scene) {
    ASSERT_FALSE(game::TransitionManager::Loading()) << "a change is still running";
    auto t = game::TransitionManager::LoadScene(_scene, false, false);
    Finish(t);
    ASSERT_FALSE(t.IsFailed()) << _scene;
  }
  void GoToLevelSelect(game::GameType _type) { Go(std::string("LS ") + ModeName(_type)); }

  static engine::GameObject* Root() {
    auto* ls = dynamic_cast<game::LSManager*>(game::GameScene::ActiveScene());
    return ls ? ls->Owner() : nullptr;
  }
  static game::LSManager* Manager() { return dynamic_cast<game::LSManager*>(game::GameScene::ActiveScene()); }
  static engine::GameObject* At(const std::string& _path) { return Root() ? Root()->Find(_path) : nullptr; }
  static engine::GameObject* ButtonObject(int _level) {
    return At("Scroll/Content/Page " + std::to_string((_level + 1) / 2) + "/Level " + std::to_string(_level));
  }
  static game::LevelButton* Button(int _level) {
    engine::GameObject* o = ButtonObject(_level);
    return o ? o->GetComponent<game::LevelButton>() : nullptr;
  }
  static engine::Image* Picture(int _level) { return ButtonObject(_level)->Find("Picture")->GetComponent<engine::Image>(); }
  static void Tap(int _level) { ButtonObject(_level)->GetComponent<engine::Button>()->Press(); }
  static std::string SpriteOf(int _level) {
    auto& s = Picture(_level)->GetSprite();
    return s ? s->Name() : "";
  }
  static engine::GameObject* ParentOf(engine::GameObject* _o) { return _o ? _o->Parent() : nullptr; }

  std::shared_ptr<FakeBubbles> bubbles;
  std::string buttonAttributes;
  bool withLevelList = true;
};

}  // namespace levelselect
