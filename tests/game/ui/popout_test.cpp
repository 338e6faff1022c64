/*
 * Times the slide of a drawer by stepping a fixed number of frames and reading its x position
 * between 0 and 300. Make builds the drawer and its toggle button on a new canvas, Show or a click
 * starts the motion, and IsExtended must be true only from arrival to the start of the way back. A
 * click means different things by state: it sends a resting drawer in and a moving or retracted
 * one out.
 */
#include "game/ui/Popout.h"

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"

using engine::GameObject;
using game::Popout;

namespace {

// 300 units at 1000 a second: 0.3 s (18 frames) out, 1 s rest, 0.3 s back.
class PopoutTest : public ControlFixture {
 protected:
  Popout* Make(bool _anchored) {
    std::string mode = _anchored ? "true" : "false";
    canvas = Build(R"(<Object name="Drawer"><RectTransform anchoredPosition="50 50" sizeDelta="400 200"/><Image/>
        <Popout moveContainer="Canvas/Drawer" button="Canvas/Toggle" useAnchoredPosition=")" + mode + R"("
                retractedPosition="0 0 0" extendedPosition="300 0 0" moveSpeed="1000" extendedTime="1"/></Object>
      <Object name="Toggle"><Image/><Button/></Object>)");
    anchored = _anchored;
    return canvas->Find("Drawer")->GetComponent<Popout>();
  }
  // The popout moves either the anchored or the local position, so the reading follows the mode
  // Make was last given.
  float X() {
    engine::RectTransform* rt = canvas->Find("Drawer")->Transform();
    return anchored ? rt->AnchoredPosition().x : rt->LocalPosition().x;
  }
  void Click() { canvas->Find("Toggle")->GetComponent<engine::Button>()->Press(); }

  GameObject* canvas = nullptr;
  bool anchored = true;
};

TEST_F(PopoutTest, SlidesOutRestsAndComesBackByItself) {
  for (bool anchoredMode : {true, false}) {
    SCOPED_TRACE(anchoredMode ? "anchored position" : "local position");
    // The count taken before the popout exists is the baseline to which destroying it in the
    // middle of a slide must return.
    int sequences = engine::TweenManager::ActiveSequenceCount();
    Popout* p = Make(anchoredMode);
    EXPECT_NEAR(X(), 0.f, 1e-3) << "starts retracted, whatever was authored";
    p->Show();
    // 16 frames are 0.27 s, short of the 0.3 s slide, and 3 more pass it at 0.32 s.
    Frames(16);
    EXPECT_LT(X(), 299.f);
    EXPECT_FALSE(p->IsExtended()) << "not out until it has arrived";
    Frames(3);
    EXPECT_NEAR(X(), 300.f, 1e-3);
    EXPECT_TRUE(p->IsExtended());
    Frames(57);  // 1.27 s
    EXPECT_NEAR(X(), 300.f, 1e-3);
    EXPECT_TRUE(p->IsExtended());
    Frames(4);  // 1.33 s
    EXPECT_FALSE(p->IsExtended());
    EXPECT_LT(X(), 300.f);
    // That makes 98 frames, or 1.63 s, past the 1.6 s of out, rest and back.
    Frames(18);
    EXPECT_NEAR(X(), 0.f, 1e-3);
    p->Show();
    Frames(5);
    GameObject::DestroyImmediate(canvas);
    EXPECT_EQ(engine::TweenManager::ActiveSequenceCount(), sequences) << "its motion dies with it";
  }
}

TEST_F(PopoutTest, ClickWhileRestingOutSendsItBackTakingTheFullTime) {
  Popout* p = Make(true);
  Click();
  Frames(30);
  ASSERT_TRUE(p->IsExtended());
  Click();
  EXPECT_FALSE(p->IsExtended());
  Frames(16);
  EXPECT_GT(X(), 1.f) << "the full extended-to-retracted time";
  Frames(3);
  EXPECT_NEAR(X(), 0.f, 1e-3);
  // Two seconds outlast the rest and the slide back together, so a motion left over from the first
  // click would show here.
  Frames(120);
  EXPECT_NEAR(X(), 0.f, 1e-3) << "and stays in";
}

TEST_F(PopoutTest, ClickWhileMovingSendsItOutAgainFromWhereItIs) {
  // ClickAtFrame counts from the first click: 18 + 60 + 9 = 87 frames are 1.45 s, half way through
  // the slide back.
  struct Case {
    const char* Name;
    int ClickAtFrame;
  };
  // Half way out (0.15 s), and half way back (1.3 s rest over, then 0.15 s).
  for (Case c : {Case{"sliding out", 9}, Case{"sliding back", 18 + 60 + 9}}) {
    SCOPED_TRACE(c.Name);
    Popout* p = Make(true);
    Click();
    Frames(c.ClickAtFrame);
    float from = X();
    ASSERT_GT(from, 10.f);
    ASSERT_LT(from, 290.f);
    Click();
    EXPECT_FALSE(p->IsExtended());
    // The rest of the way at the same speed: (300 - from) / 1000 s.
    int frames = int(std::ceil((300.f - from) / 1000.f * 60.f)) + 1;
    // From 150, for example, the way left takes 0.15 s or 9 frames, and the extra frame absorbs
    // rounding.
    Frames(frames);
    EXPECT_NEAR(X(), 300.f, 1e-3);
    EXPECT_TRUE(p->IsExtended());
    Frames(55);
    EXPECT_TRUE(p->IsExtended()) << "a full rest from the new arrival";
    GameObject::DestroyImmediate(canvas);
  }
}

}  // namespace
