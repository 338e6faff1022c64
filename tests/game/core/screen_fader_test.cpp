// The screen fader as the main scene authors it, over a button: it takes every touch while a fade runs
// and none once the fade has ended.
#include "game/core/ScreenFader.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "../GameFixture.h"
#include "engine/input/Input.h"
#include "engine/input/Raycaster.h"
#include "engine/render/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "game/GameApp.h"

namespace {

// Puts the fader from the real scene file after a canvas with one button, so a raycast or a tap at
// the centre tells which of the two receives touches.
class ScreenFaderTest : public GameFixture {
 protected:
  // Components are registered before the scene text is parsed and built, since its elements are
  // found by their registered names. The button is 400 x 200 around the middle, so CENTER falls
  // well inside it.
  void SetUp() override {
    GameFixture::SetUp();
    engine::Input::Reset();
    game::GameApp::RegisterAllComponents();
    Start();
    engine::SceneDocument::Parse(R"(<Scene>
        <Object name="Game">
          <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas sortingOrder="0"/>
          <Object name="Button">
            <RectTransform anchorMin="0.5 0.5" anchorMax="0.5 0.5" sizeDelta="400 200"/><Image/><Button/>
          </Object>
        </Object>)" + AuthoredFader() + "</Scene>",
                                 "main.xml")
        ->InstantiateInto(engine::SceneManager::MainScene());
    engine::SceneManager::Find("Game/Button")->GetComponent<engine::Button>()->OnClick.AddListener([this] { ++clicks; });
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::SceneManager::Shutdown();
    GameFixture::TearDown();
  }

  // The "Screen Fader" object of content/scenes/Main.xml, as written there.
  static std::string AuthoredFader() {
    // The node belongs to this local document, so it is printed to text before returning. A
    // missing file or fader fails the expectation but still returns, with an empty string.
    pugi::xml_document main;
    EXPECT_TRUE(main.load_file(DAZZLE_SOURCE_DIR "/content/scenes/Main.xml"));
    pugi::xml_node fader = main.child("Scene").find_child_by_attribute("Object", "name", "Screen Fader");
    EXPECT_TRUE(fader) << "the main scene has no Screen Fader";
    std::ostringstream out;
    fader.print(out);
    return out.str();
  }

  // A finger's press and release on the middle of the screen, where the button is.
  void Tap() {
    // Press and release share pointer id 7 so that they form one click, and each gets its own
    // frame. A tap therefore uses up two frames of a running fade.
    engine::Input::FeedPointerDown(7, CENTER);
    Frames(1);
    engine::Input::FeedPointerUp(7, CENTER);
    Frames(1);
  }
  static std::string FrontObject() {
    engine::RaycastHit hit = engine::Raycaster::Raycast(CENTER);
    return hit ? hit.Object->Name() : "nothing";
  }

  static constexpr engine::Vector2 CENTER{540, 960};
  int clicks = 0;
};

TEST_F(ScreenFaderTest, ATapDuringAFadeLandsOnTheFaderAndATapAfterItReachesTheButton) {
  Tap();
  EXPECT_EQ(clicks, 1) << "before any fade the fader lets touches through";
  struct Case {
    // The cases end transparent, opaque and half visible. The last never changes its alpha, so
    // blocking has to follow the running time of the fade and not the alpha.
    float From, To;
  } fades[] = {{1, 0}, {0, 1}, {0.5f, 0.5f}};
  for (const Case& c : fades) {
    SCOPED_TRACE(std::to_string(c.From) + " to " + std::to_string(c.To));
    int before = clicks;
    auto fade = game::ScreenFader::Fade(c.From, c.To, 0.5f, engine::Color::White());
    // Three frames here and two in the tap stay well within the 0.5 s fade.
    Frames(3);
    EXPECT_EQ(FrontObject(), "Screen Fader");
    Tap();
    EXPECT_EQ(clicks, before) << "the tap went through the fading layer to the button";
    Finish(fade);
    EXPECT_EQ(FrontObject(), "Button");
    Tap();
    EXPECT_EQ(clicks, before + 1) << "after the fade touches reach the button, whatever the final alpha";
  }
}

TEST_F(ScreenFaderTest, AFadeStartedDuringAnotherKeepsBlockingUntilItEnds) {
  auto first = game::ScreenFader::Fade(1, 0, 0.5f, engine::Color::White());
  // The first fade is partly done when the second starts, so the first's end falls while the
  // second is still running.
  Frames(10);
  auto second = game::ScreenFader::Fade(0, 1, 0.5f, engine::Color::Black());
  Finish(first);
  EXPECT_FALSE(second.IsDone());
  EXPECT_EQ(FrontObject(), "Screen Fader") << "the first fade's end freed touches while the second runs";
  Finish(second);
  EXPECT_EQ(FrontObject(), "Button");
}

}  // namespace
