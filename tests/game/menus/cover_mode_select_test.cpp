/*
 * Runs the cover and the mode select in a small made-up game and checks what they show, load and
 * start. SetUp writes the sheets, scenes and wheel template as assets, starts the game on them and
 * then puts the managers into the main scene, where TransitionManager brings in the cover. Go()
 * and Settle() wait for scene changes; both tests settle the cover first, because Go() refuses to
 * run during a change. The current session is a static shared by the tests, so TearDown clears it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"

#include "../GameFixture.h"
#include "engine/core/Scene.h"
#include "engine/io/Texture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/GameApp.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionManager.h"
#include "game/menus/ModeSelectManager.h"
#include "game/ui/PanelManager.h"

using engine::GameObject;

namespace {

class MenusTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game::GameApp::RegisterAllComponents();
    // The backgrounds sheet gets no alpha texture, so three of the four sheets have one, which is
    // the number of atlas loads expected later. Wrapping the name in std::string makes != compare
    // the text and not two pointers.
    for (const char* sheet : {"Defaults0", "Runtime0", "Runtime1", "End Screen Backgrounds0"}) Sheet(sheet, sheet != std::string("End Screen Backgrounds0"));
    Write("Cover.xml", R"(<Scene><Object name="Cover"><CoverManager versionDisplay="Cover/Version" characterHead="Cover/Head" titleHeart="Cover/Heart"/>
        <Object name="Version"><Text/></Object><Object name="Head"/><Object name="Heart"/></Object></Scene>)");
    Write("Mode.xml", R"(<Scene><Object name="Mode Select"><ModeSelectManager looks="Mode Select/Looks" events="Mode Select/Events" wheelSpin="Mode Select/Wheel Spin"/>
        <Object name="Looks"><Image/><Button targetGraphic="Mode Select/Looks"/></Object>
        <Object name="Events"><Image/><Button targetGraphic="Mode Select/Events"/></Object>
        <Object name="Wheel Spin"><Image/><Button/></Object></Object></Scene>)");
    Write("Other.xml", "<Scene><Object name=\"Other\"><GameScene/></Object></Scene>");
    Write("Wheel.xml", "<Template><Object name=\"Wheel\"><CanvasGroup/><FullscreenPanel group=\"Wheel\"/></Object></Template>");
    AddAsset("Wheel", "Template", "Wheel.xml", "Prefab");
    AddAsset("Cover", "Scene", "Cover.xml");
    AddAsset("Mode Select", "Scene", "Mode.xml");
    AddAsset("Other", "Scene", "Other.xml");
    Start();
    engine::SceneDocument::Parse(R"(<Scene><Object name="Managers">
        <GameManager clickBlocker="Managers/Blocker"/><TransitionManager sceneToLoadOnStart="Cover"/>
        <SpriteManager/><PrefabManager/><Object name="Blocker"><Image/></Object>
        <Object name="Fader"><CanvasGroup/><Image/><ScreenFader/></Object>
        <Object name="Panels"><PanelManager/></Object></Object></Scene>)", "main.xml")
        ->InstantiateInto(engine::SceneManager::MainScene());
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    game::GameManager::Session = nullptr;
    GameFixture::TearDown();
  }
  void Sheet(const std::string& _name, bool _alpha) {
    auto tex = engine::Texture::Create(32, 32, engine::TextureFormat::RGB24).Value();
    auto png = tex.EncodeToPNG().Value();
    Write(_name + ".png", std::string(png.begin(), png.end()));
    Write(_name + ".sprites.xml", "<Sprites><Sprite name=\"Looks\" x=\"0\" y=\"0\" w=\"16\" h=\"8\"/>"
                                  "<Sprite name=\"Events\" x=\"16\" y=\"0\" w=\"16\" h=\"8\"/></Sprites>");
    entries += "<Asset address=\"" + _name + "\" type=\"Sprites\" file=\"" + _name + ".png\" sprites=\"" + _name + ".sprites.xml\"/>\n";
    if (_alpha) AddAsset(_name + "A", "Texture", _name + ".png");
  }
  void Go(const std::string& _scene) {
    ASSERT_FALSE(game::TransitionManager::Loading()) << "a change is still running";
    auto t = game::TransitionManager::LoadScene(_scene, false, false);
    Finish(t);
    // Rethrowing is the way to get at the message of a stored exception. FAIL() and the ASSERT
    // above leave Go() but not the test that called it.
    if (t.IsFailed()) try {
        std::rethrow_exception(t.Failure());
      } catch (const std::exception& e) {
        FAIL() << e.what();
      }
  }
  void Settle() {
    for (int i = 0; i < 600 && game::TransitionManager::Loading(); ++i) {
      Frames(1);
      // Frames may run faster than real time, so the pause gives work on other threads a chance to
      // finish within the 600.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(MenusTest, CoverShowsNameAndVersionFadesInAndAnimatesForEver) {
  // The first frame lets TransitionManager begin loading the cover; until then Settle() could find
  // nothing loading and return at once.
  Frames(1);
  Settle();
  auto* version = engine::SceneManager::Find("Cover/Version")->GetComponent<engine::Text>();
  // Adjacent literals are joined at compile time, so DAZZLE_VERSION has to be a string literal.
  EXPECT_EQ(version->GetText(), "Dazzle Dress-Up v" DAZZLE_VERSION);
  auto* head = engine::SceneManager::Find("Cover/Head")->Transform();
  EXPECT_TRUE(engine::TweenManager::IsTweening(head->Key()));
  auto* fader = engine::SceneManager::Find("Managers/Fader")->GetComponent<engine::CanvasGroup>();
  Frames(40);
  EXPECT_NEAR(fader->Alpha(), 0, 1e-3) << "faded in from white within half a second";
  float a = head->LocalRotation();
  Frames(90);
  EXPECT_NE(head->LocalRotation(), a);
  // The swing is 2 either way, with 0.01 allowed for rounding.
  EXPECT_GE(head->LocalRotation(), -2.01f);
  EXPECT_LE(head->LocalRotation(), 2.01f);
}

TEST_F(MenusTest, ModeSelectLoadsSharedArtOnceAndModeButtonsStartFreshSessions) {
  Frames(1);
  Settle();
  engine::LogCapture log;
  game::GameManager::Session = std::make_shared<game::Session>();
  // A planted value: the old session must be gone after the visit, and the fresh one must show -1
  // and not this 4.
  game::GameManager::Session->HighlightLevel = 4;
  Go("Mode Select");
  EXPECT_EQ(game::GameManager::Session, nullptr) << "returning here ends any session";
  for (const char* sheet : {"Defaults0", "Runtime0", "Runtime1", "End Screen Backgrounds0"})
    EXPECT_TRUE(log.Contains(std::string("Loaded sheet ") + sheet)) << sheet;
  EXPECT_EQ(log.Count("Loaded atlas "), 3);
  auto* looksImage = engine::SceneManager::Find("Mode Select/Looks")->GetComponent<engine::Image>();
  ASSERT_NE(looksImage->GetSprite(), nullptr);
  EXPECT_EQ(looksImage->GetSprite()->Name(), "Looks");
  // Layout is brought up to date by hand so that the size read next reflects the sprite: 16 by 8
  // art calls for a ratio of 2.
  engine::Layout::ForceUpdateAll();
  engine::Vector2 size = looksImage->Transform()->Size(), art = looksImage->GetSprite()->Size();
  EXPECT_NEAR(size.x / size.y, art.x / art.y, 0.01f) << "the button keeps its art's shape";
  EXPECT_NE(looksImage->GetMaterial(), nullptr);

  engine::SceneManager::Find("Mode Select/Events")->GetComponent<engine::Button>()->OnClick.Invoke();
  ASSERT_NE(game::GameManager::Session, nullptr);
  EXPECT_EQ(game::GameManager::Session->Type, game::GameType::Events);
  EXPECT_EQ(game::GameManager::Session->Level, 1);
  EXPECT_EQ(game::GameManager::Session->HighlightLevel, -1);

  // The wheel opens as a panel over the mode select, which stays.
  engine::SceneManager::Find("Mode Select")->GetComponent<game::ModeSelectManager>()->OnPressWheelSpin();
  for (int i = 0; i < 30; ++i) Frames(1);
  EXPECT_EQ(game::PanelManager::Count(), 1);
  EXPECT_NE(engine::SceneManager::Find("Managers/Panels/Wheel"), nullptr);
  EXPECT_EQ(game::TransitionManager::CurrentSceneName(), "Mode Select");
  // The wheel is closed before the scene changes, and Finish() waits until the pop is through.
  auto closed = game::PanelManager::PopPanel();
  Finish(closed);

  Go("Other");
  // Cleared after leaving, so the log covers the second visit alone and the four sheets of the
  // first don't count.
  log.Clear();
  Go("Mode Select");
  EXPECT_FALSE(log.Contains("Loaded sheet")) << "later visits load nothing";
  EXPECT_FALSE(log.Contains("Loaded atlas"));
}

}  // namespace
