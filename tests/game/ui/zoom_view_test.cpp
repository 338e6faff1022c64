/*
 * Drives a zoom view through its public calls, its two buttons and simulated frames, then checks
 * the zoom value, the resulting transform and which buttons respond. Make builds the scene from
 * XML and keeps the canvas and view in the fixture, where the helpers look them up. A zoom of 0
 * stands for the default framing and 1 for that of the current region, with a straight blend
 * between. The expected frame counts rest on 60 frames a second: an automatic zoom in takes 24
 * frames, a zoom out 12, and the buttons take on their new state a frame later.
 */
#include "game/ui/ZoomView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ControlFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/input/Input.h"
#include "game/ui/ScrollZoomComponents.h"

using engine::GameObject;
using engine::Vector2;
using game::ShrinkButton;
using game::ZoomType;
using game::ZoomView;

namespace {

// The framings of one character; Legs only becomes current, it does not glide in.
const char* FRAMINGS = R"(<entry type="None" position="0 0" scale="1"/>
    <entry type="Head" position="0 -600" scale="2.5" startZoomed="true"/>
    <entry type="Feet" position="0 500" scale="2" startZoomed="true"/>
    <entry type="Legs" position="0 300" scale="1.5"/>)";

struct Framing {
  Vector2 Position;
  float Scale;
};
// These three repeat the numbers in FRAMINGS, so a change there has to be made here too. Legs has
// no constant because its test works out the expected blend itself.
constexpr Framing NONE{{0, 0}, 1};
constexpr Framing HEAD{{0, -600}, 2.5f};
constexpr Framing FEET{{0, 500}, 2};

class ZoomViewTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // Has to come before Make, whose XML names the components by their tags.
    game::RegisterScrollZoomComponents();
    engine::Input::Reset();
    engine::Input::Install();
  }

  // _zooms goes in as raw XML inside the zooms element and _settings as further attributes of
  // ZoomView. Both fields point only to the latest scene, so a test that calls this in a loop
  // destroys the canvas before the next round.
  ZoomView* Make(const std::string& _zooms = FRAMINGS, const std::string& _settings = R"(zoomSpeed="2")") {
    canvas = Build(R"(<Object name="Character"><RectTransform sizeDelta="600 1200"/>
          <ZoomView zoomIn="Canvas/Zoom In" zoomOut="Canvas/Zoom Out" )" + _settings + "><zooms>" + _zooms + R"(</zooms></ZoomView>
        </Object>
        <Object name="Zoom In"><RectTransform anchoredPosition="400 -800" sizeDelta="100 100"/><Image/><ShrinkButton/></Object>
        <Object name="Zoom Out"><RectTransform anchoredPosition="-400 -800" sizeDelta="100 100"/><Image/><ShrinkButton/></Object>)");
    view = canvas->Find("Character")->GetComponent<ZoomView>();
    // Gives the view one update, so the buttons already show the state of a view without a region
    // when the test starts.
    Frames(1);
    return view;
  }
  // Selects a region and lets its automatic zoom run to its end.
  void Settle(ZoomType _type) {
    view->SetCurrentZoom(_type);
    // One second outlasts the longest automatic run, a zoom out followed by a zoom in: 12 + 24 =
    // 36 frames.
    Frames(60);
  }
  ShrinkButton* Button(const char* _name) const { return canvas->Find(_name)->GetComponent<ShrinkButton>(); }
  bool InOn() const { return Button("Zoom In")->Interactable(); }
  bool OutOn() const { return Button("Zoom Out")->Interactable(); }
  void ExpectFraming(const Framing& _f) const {
    engine::RectTransform* rt = view->Transform();
    EXPECT_NEAR(rt->AnchoredPosition().x, _f.Position.x, 1e-3);
    EXPECT_NEAR(rt->AnchoredPosition().y, _f.Position.y, 1e-3);
    EXPECT_NEAR(rt->LocalScale().x, _f.Scale, 1e-5);
    // The x scale may be off by rounding, but y and z must match it exactly: the view scales
    // uniformly.
    EXPECT_EQ(rt->LocalScale().x, rt->LocalScale().y);
    EXPECT_EQ(rt->LocalScale().x, rt->LocalScale().z);
  }
  // Holds a button as a finger would, without the single pointer's limit (to hold both at once).
  void Hold(const char* _name, bool _down) {
    engine::PointerEventData e;
    if (_down) Button(_name)->OnPointerDown(e);
    else Button(_name)->OnPointerUp(e);
  }

  GameObject* canvas = nullptr;
  ZoomView* view = nullptr;
};

TEST_F(ZoomViewTest, WritingZoomClampsItAndBlendsTowardsTheCurrentRegionOnly) {
  struct Case {
    float Written;
    float Stored;
  };
  // Values outside 0 to 1 are pulled to the nearer end. NaN needs its own case because it fails
  // every comparison, so a plain clamp can let it through.
  const Case cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.4f, 0.4f}, {NAN, 0}};
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Written);
    view->SetZoom(c.Written);
    EXPECT_FLOAT_EQ(view->Zoom(), c.Stored);
    ExpectFraming(NONE);  // no region is current: every blend is the default framing
  }
  view->SetCurrentZoom(ZoomType::Legs);  // current, not zoomed
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Written);
    view->SetZoom(c.Written);
    EXPECT_FLOAT_EQ(view->Zoom(), c.Stored);
    // No frame runs between the write and this check, so SetZoom itself has to move the transform.
    // For 0.4 the blend towards Legs gives y = 300 * 0.4 = 120 and scale 1 + 0.5 * 0.4 = 1.2.
    ExpectFraming({{0, 300 * c.Stored}, 1 + 0.5f * c.Stored});
  }
}

TEST_F(ZoomViewTest, HeadTakesFourTenthsOfASecondAndFeetThenZoomsOutInTwoTenthsAndInAgain) {
  Make();
  view->SetCurrentZoom(ZoomType::Head);
  // 24 frames make 0.4 s, so 23 must fall just short; the pair of checks pins the duration to the
  // frame.
  Frames(23);
  EXPECT_LT(view->Zoom(), 1.f) << "still on the way in";
  Frames(1);
  EXPECT_FLOAT_EQ(view->Zoom(), 1) << "0.4 s";
  ExpectFraming(HEAD);

  view->SetCurrentZoom(ZoomType::Feet);
  Frames(11);
  EXPECT_GT(view->Zoom(), 0.f) << "still on the way out";
  // Feet is already asked for, but the way out still blends from Head. At zoom 0.5, for example,
  // that is y = -300 and scale 1.75.
  ExpectFraming({Vector2::Lerp(NONE.Position, HEAD.Position, view->Zoom()), 1 + 1.5f * view->Zoom()});
  Frames(1);
  EXPECT_FLOAT_EQ(view->Zoom(), 0) << "out in 0.2 s";
  ExpectFraming(NONE);
  // The way in to Feet gets its full 24 frames, counted from the end of the way out.
  Frames(23);
  EXPECT_LT(view->Zoom(), 1.f);
  Frames(1);
  EXPECT_FLOAT_EQ(view->Zoom(), 1) << "and in again in 0.4 s";
  ExpectFraming(FEET);
}

TEST_F(ZoomViewTest, BothButtonsAreOffForTheWholeOfEveryAutomaticZoom) {
  Make();
  view->SetCurrentZoom(ZoomType::Head);
  for (int i = 0; i < 10; ++i, Frames(1)) EXPECT_FALSE(InOn() || OutOn()) << "zooming in, frame " << i;
  // Picked while the zoom in runs: that zoom jumps to its end, then the way out and in again.
  view->SetCurrentZoom(ZoomType::Feet);
  // 12 frames out and 24 in. Each check comes before its frame, so the last one sees 35 frames
  // gone, and the loop's final step completes the zoom.
  for (int i = 0; i < 36; ++i, Frames(1)) EXPECT_FALSE(InOn() || OutOn()) << "out and in, frame " << i;
  // One more frame for the buttons to follow the finished zoom.
  Frames(1);
  ExpectFraming(FEET);
  EXPECT_FALSE(InOn()) << "fully zoomed: nothing to zoom in to";
  EXPECT_TRUE(OutOn());
}

TEST_F(ZoomViewTest, ARegionPickedAtTheDefaultFramingReplacesTheOneAZoomWasHeadingFor) {
  struct Case {
    const char* Name;
    ZoomType Second;
    Framing End;
    bool ZoomInOn;
  };
  const Case cases[] = {
      {"one that does not start zoomed leaves the view at the default framing", ZoomType::Legs, NONE, true},
      {"one that starts zoomed is zoomed in on", ZoomType::Feet, FEET, false},
      {"the default framing itself", ZoomType::None, NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Make();
    view->SetCurrentZoom(ZoomType::Head);
    view->SetCurrentZoom(c.Second);  // in the same frame: the zoom in has not moved yet
    Frames(60);
    ExpectFraming(c.End);
    EXPECT_EQ(InOn(), c.ZoomInOn);
    GameObject::DestroyImmediate(canvas);
  }
}

// The zoom out towards Feet jumps to its end; the zoom in to Feet that its end would start is dropped,
// so the view never shows Feet on its way to Legs.
TEST_F(ZoomViewTest, ARegionPickedWhileZoomingOutOfAnotherGoesStraightToIt) {
  Make();
  Settle(ZoomType::Head);
  view->SetCurrentZoom(ZoomType::Feet);
  Frames(5);
  view->SetCurrentZoom(ZoomType::Legs);
  // The first check runs before any frame, so the jump to the end has to happen inside
  // SetCurrentZoom. ASSERT stops at the first wrong frame instead of reporting up to sixty.
  for (int i = 0; i < 60; ++i, Frames(1)) ASSERT_FLOAT_EQ(view->Zoom(), 0) << "frame " << i;
  ExpectFraming(NONE);
  EXPECT_TRUE(InOn()) << "Legs is current";
}

TEST_F(ZoomViewTest, ARegionThatDoesNotStartZoomedChangesNothingVisibleButWakesTheZoomInButton) {
  Make();
  EXPECT_FALSE(InOn() || OutOn()) << "no region yet";
  int releases = 0;
  // Counts every event, whether pressed or released. Subscribed after Make's frame, so the initial
  // switching off is not included.
  Button("Zoom Out")->OnPressedChanged.Subscribe([&releases](bool) { ++releases; });
  view->SetCurrentZoom(ZoomType::Legs);
  Frames(30);
  ExpectFraming(NONE);
  EXPECT_TRUE(InOn());
  EXPECT_FALSE(OutOn()) << "nothing to zoom out of";
  EXPECT_EQ(releases, 0) << "a button that stays off is not switched off again frame after frame";
}

TEST_F(ZoomViewTest, HeldButtonsZoomByHandUntilTheEndOfTheRange) {
  Make();
  view->SetCurrentZoom(ZoomType::Legs);
  // Zoom In is off until a region is current; this frame lets it come on before the press.
  Frames(1);
  // The button's centre: the middle of the screen at (540, 960) plus its anchored position (400,
  // -800).
  engine::Input::FeedPointerDown(1, {940, 160});  // Zoom In
  Frames(15);  // 2 units a second
  EXPECT_NEAR(view->Zoom(), 0.5f, 1e-4);
  // Another 20 frames would add 0.67 and pass 1, so this also covers the stop at the end of the
  // range.
  Frames(20);
  EXPECT_FLOAT_EQ(view->Zoom(), 1);
  EXPECT_FALSE(InOn()) << "switched off at the end, which lets go of it";
  // The finger lifts only after the button has gone off; this late release must leave the zoom
  // alone.
  engine::Input::FeedPointerUp(1, {940, 160});
  Frames(1);
  EXPECT_FLOAT_EQ(view->Zoom(), 1);

  Hold("Zoom Out", true);
  // 6 frames at 2 units a second take off 0.2.
  Frames(6);
  EXPECT_NEAR(view->Zoom(), 0.8f, 1e-4);
  Hold("Zoom In", true);
  Frames(10);
  EXPECT_NEAR(view->Zoom(), 0.8f, 1e-4) << "both held: no change";
  Hold("Zoom In", false);
  // Zoom Out has been held all along and takes over again once Zoom In is let go; 0.8 needs 24
  // frames.
  Frames(60);
  EXPECT_FLOAT_EQ(view->Zoom(), 0);
  EXPECT_FALSE(OutOn());
  Hold("Zoom Out", false);
}

TEST_F(ZoomViewTest, SelectingTheCurrentRegionAgainDoesNothingEvenZoomedOutByHand) {
  Make();
  Settle(ZoomType::Head);
  // Head stays the current region, and the repeated selection is judged by the region, not by the
  // zoom. At 0.3 there is room both ways, so both buttons are on.
  view->SetZoom(0.3f);
  view->SetCurrentZoom(ZoomType::Head);
  Frames(60);
  EXPECT_FLOAT_EQ(view->Zoom(), 0.3f);
  EXPECT_TRUE(InOn() && OutOn());
}

TEST_F(ZoomViewTest, ZoomOutGlidesToTheDefaultFramingAndKeepsTheRegion) {
  Make();
  Settle(ZoomType::Head);
  auto out = view->ZoomOut();
  Frames(11);
  EXPECT_FALSE(out.IsDone());
  Frames(1);
  EXPECT_TRUE(out.IsDone());
  EXPECT_FLOAT_EQ(view->Zoom(), 0);
  ExpectFraming(NONE);
  // The buttons catch up one frame after the zoom has ended.
  Frames(1);
  EXPECT_TRUE(InOn()) << "Head is still current: it can be zoomed in on by hand";
  view->SetCurrentZoom(ZoomType::Head);
  Frames(60);
  EXPECT_FLOAT_EQ(view->Zoom(), 0) << "selecting it again does nothing";
}

TEST_F(ZoomViewTest, ZoomOutDuringAZoomInFinishesThatFirst) {
  Make();
  view->SetCurrentZoom(ZoomType::Head);
  Frames(5);
  auto out = view->ZoomOut();
  // Checked without a frame in between: ZoomOut finishes the running zoom in during the call, then
  // needs its usual 12 frames.
  EXPECT_FLOAT_EQ(view->Zoom(), 1) << "the zoom in jumped to its end";
  Frames(12);
  EXPECT_TRUE(out.IsDone());
  EXPECT_FLOAT_EQ(view->Zoom(), 0);
  Frames(1);
  EXPECT_TRUE(InOn());
}

TEST_F(ZoomViewTest, AuthoringMistakesInTheFramingsAreLogged) {
  struct Case {
    const char* Name;
    std::string Zooms;
    const char* Log;
  };
  const Case cases[] = {
      {"a type framed twice", std::string(FRAMINGS) + R"(<entry type="Head" position="1 1" scale="3"/>)",
       "Duplicate zoom types on Canvas/Character: Head is framed more than once (in controls.xml:"},
      {"no default framing", R"(<entry type="Head" position="0 -600" scale="2.5"/>)",
       "Default zoom required on Canvas/Character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Must exist before Make, since the mistakes are logged while the scene is built and started.
    engine::LogCapture log;
    Make(c.Zooms);
    EXPECT_TRUE(log.Contains(c.Log));
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(ZoomViewTest, TheFirstFramingOfATypeFramedTwiceIsKept) {
  Make(std::string(FRAMINGS) + R"(<entry type="Head" position="1 1" scale="3"/>)");
  Settle(ZoomType::Head);
  ExpectFraming(HEAD);
}

TEST_F(ZoomViewTest, ARegionWithoutAFramingIsAClearErrorAndChangesNothing) {
  Make();
  Settle(ZoomType::Head);
  engine::LogCapture log;
  view->SetCurrentZoom(ZoomType::HandLeft);
  Frames(60);
  EXPECT_TRUE(log.Contains("Canvas/Character cannot zoom on HandLeft: its zooms have no framing of that type (in controls.xml:"));
  // The refused region does not even start a way out: the view stays fully zoomed on Head.
  ExpectFraming(HEAD);
  EXPECT_TRUE(OutOn()) << "still usable";
}

TEST_F(ZoomViewTest, AnUnknownZoomTypeInAFileStopsItsLoadNamingTheFileAndTheNames) {
  try {
    // None is valid here, so only Neck can stop the load. An exception of another type is not
    // caught and fails the test as well.
    Make(R"(<entry type="None"/><entry type="Neck" scale="2"/>)");
    FAIL() << "loaded";
  } catch (const engine::ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("controls.xml:"), std::string::npos) << what;
    EXPECT_NE(what.find("'Neck'"), std::string::npos) << what;
    EXPECT_NE(what.find("None, Body, Head, Legs, Feet, HandRight, HandLeft"), std::string::npos) << what;
  }
}

TEST_F(ZoomViewTest, AViewWithoutADefaultFramingIgnoresZoomsItCannotServe) {
  engine::LogCapture log;
  Make(R"(<entry type="Head" position="0 -600" scale="2.5" startZoomed="true"/>)");
  Settle(ZoomType::Head);
  // The zoom value still runs to 1; only the transform is left alone. The authored transform sets
  // neither position nor scale, which is why it equals NONE.
  EXPECT_FLOAT_EQ(view->Zoom(), 1);
  ExpectFraming(NONE);  // as authored: there is nothing to blend from
}

TEST_F(ZoomViewTest, AViewDestroyedWhileZoomingStopsQuietly) {
  Make();
  view->SetCurrentZoom(ZoomType::Head);
  Frames(3);
  // Leaves a zoom out running when the view is destroyed; its handle must end as done, not failed.
  auto out = view->ZoomOut();
  GameObject* in = canvas->Find("Zoom In");
  in->SetParent(nullptr);  // the button outlives the view
  GameObject::DestroyImmediate(canvas);
  Frames(20);
  EXPECT_TRUE(out.IsDone());
  EXPECT_FALSE(out.IsFailed());
  // Switching the button off raises its release event. A handler still bound to the view would run
  // on a destroyed object here.
  in->GetComponent<ShrinkButton>()->SetInteractable(false);  // a release nobody hears
}

TEST_F(ZoomViewTest, TheZoomSpeedStaysWithinItsRange) {
  struct Case {
    const char* Speed;
    float AfterSixFrames;
  };
  // Six frames are 0.1 s: 10 units a second cover the whole range, 0.01 only 0.001. The tolerance
  // of 1e-5 is tight enough to tell that slow zoom from one that stands still.
  const Case cases[] = {{"30", 1}, {"0", 0.001f}};  // 10 and 0.01 units a second
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Speed);
    Make(FRAMINGS, std::string("zoomSpeed=\"") + c.Speed + "\"");
    view->SetCurrentZoom(ZoomType::Legs);
    Frames(1);
    Hold("Zoom In", true);
    Frames(6);
    EXPECT_NEAR(view->Zoom(), c.AfterSixFrames, 1e-5);
    Hold("Zoom In", false);
    GameObject::DestroyImmediate(canvas);
  }
}

}  // namespace
