/*
 * Checks a pager that scrolls sideways and comes to rest on whole pages. Make or MakeWith builds
 * it with two arrows and a Delete button, Stand puts it at a position, and the input helpers play
 * taps and drags as pointer events; then frames are stepped and the position is read. Positions
 * run from 0 at the first page to 1 at the last, so neighbours lie 1 / (pages - 1) apart. Static
 * state that tests change, such as the key block and the screen fit, is put back in TearDown.
 */
#include "game/ui/HorizontalPagedScroll.h"

#include <gtest/gtest.h>

#include <functional>

#include "ControlFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/AspectRatioFitter.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/ui/ScrollZoomComponents.h"

using engine::GameObject;
using engine::Vector2;
using game::HorizontalPagedScroll;
using game::ShrinkButton;

namespace {

// The view is 600 x 400 in the middle of the 1080 x 1920 screen; every page is as wide as the view, so
// with three pages 1200 units are hidden and a drag of 12 units moves the position by 0.01.
constexpr Vector2 CENTRE{540, 960};
// Screen points of the arrows, which the template places 400 units to the side of the centre and
// 400 below it: 540 - 400 = 140 and 960 - 400 = 560.
constexpr Vector2 LEFT_ARROW{140, 560};
constexpr Vector2 RIGHT_ARROW{940, 560};

// Names count from 1 while the pager's indices count from 0, so Page 3 has index 2.
std::string Pages(int _count) {
  std::string pages;
  for (int i = 1; i <= _count; ++i)
    pages += "<Object name=\"Page " + std::to_string(i) + "\"><RectTransform sizeDelta=\"600 400\"/><Image/></Object>";
  return pages;
}

class HorizontalPagedScrollTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    game::RegisterScrollZoomComponents();
    // Reset comes before Install, so that pointer state from an earlier test does not carry over.
    engine::Input::Reset();
    engine::Input::Install();
    // The click blocker the page deletion shows.
    engine::SceneDocument::Parse(R"(<Template><Object name="Managers">
        <GameManager clickBlocker="Managers/Click Blocker"/>
        <Object name="Click Blocker" active="false"/></Object></Template>)", "managers.xml")
        ->Instantiate(nullptr);
  }
  void TearDown() override {
    // A deletion test that stops half way could leave the keys blocked, and one test fits a safe
    // area with its top cut off; both would reach the tests that follow.
    game::GameManager::BlockKeys = false;
    game::CameraManager::FitScreen(1080, 1920, {0, 0, 1080, 1920}, {1080, 1920});
    ControlFixture::TearDown();
  }

  // A pager over _content (the content's children), its arrows below it, laid out; scrollSpeed is 2
  // unless _settings say otherwise.
  HorizontalPagedScroll* MakeWith(const std::string& _content, const std::string& _settings = "") {
    // The content is pinned to the view's left edge and gets its width from the fitter, so it
    // grows with its pages: three of 600 make 1800, of which the view shows 600.
    canvas = Build(R"(<Object name="Pager"><RectTransform sizeDelta="600 400"/><Image/><RectMask/>
          <HorizontalPagedScroll content="Canvas/Pager/Content" vertical="false"
            left="Canvas/Left" right="Canvas/Right" )" + _settings + R"(/>
          <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
            <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/>)" + _content + R"(</Object>
        </Object>
        <Object name="Left"><RectTransform anchoredPosition="-400 -400" sizeDelta="100 100" localScale=")" + leftScale + R"("/><Image/>
          <ShrinkButton targetGraphic="Canvas/Left/Icon"/><Object name="Icon"><Image/></Object></Object>
        <Object name="Right"><RectTransform anchoredPosition="400 -400" sizeDelta="100 100" localScale=")" + rightScale + R"("/><Image/>
          <ShrinkButton targetGraphic="Canvas/Right/Icon"/><Object name="Icon"><Image/></Object></Object>
        <Object name="Delete"><RectTransform anchoredPosition="0 -700" sizeDelta="100 100"/><Image/><ShrinkButton/></Object>)");
    pager = canvas->Find("Pager")->GetComponent<HorizontalPagedScroll>();
    // Gives the new components their first frames before the layout is rebuilt by hand.
    Frames(2);
    pager->RefreshLayout();
    return pager;
  }
  HorizontalPagedScroll* Make(int _pages, const std::string& _settings = "") { return MakeWith(Pages(_pages), _settings); }

  // Jumps to a position and lets one frame settle it (the arrows follow in that frame).
  void Stand(float _position) {
    pager->SetHorizontalNormalizedPosition(_position);
    Frames(1);
  }
  float P() const { return pager->HorizontalNormalizedPosition(); }
  ShrinkButton* Button(const char* _name) const { return canvas->Find(_name)->GetComponent<ShrinkButton>(); }
  engine::RectTransform* Rect(const char* _name) const { return canvas->Find(_name)->Transform(); }

  // Press and release within one frame: the view gets no frame of held movement.
  void Tap(Vector2 _at) {
    engine::Input::FeedPointerDown(1, _at);
    engine::Input::FeedPointerUp(1, _at);
    Frames(1);
  }
  // Drags the content by _dx units once the drag has begun, and stops there with the finger down.
  void DragBy(float _dx) {
    // These 12 units only begin the drag and do not move the content; counted in, they would put
    // the position off by 12 / 1200 = 0.01, ten times what the drag test allows.
    float lead = _dx < 0 ? -12.f : 12.f;  // past the drag threshold: the drag begins here
    // Press, start and movement each get a frame of their own, so the view sees them as separate
    // steps.
    engine::Input::FeedPointerDown(1, CENTRE);
    Frames(1);
    engine::Input::FeedPointerMove(1, CENTRE + Vector2{lead, 0});
    Frames(1);
    finger = CENTRE + Vector2{lead + _dx, 0};
    engine::Input::FeedPointerMove(1, finger);
    Frames(1);
  }
  // Lifts the finger where the drag left it (a release elsewhere would carry a last movement).
  void Lift() {
    engine::Input::FeedPointerUp(1, finger);
    Frames(1);
  }

  GameObject* canvas = nullptr;
  HorizontalPagedScroll* pager = nullptr;
  Vector2 finger = CENTRE;
  // The arrows' authored scale (the left one is drawn mirrored).
  std::string leftScale = "1 1 1", rightScale = "1 1 1";
};

TEST_F(HorizontalPagedScrollTest, PagesAreActiveChildrenThatTakePartInLayoutSpreadFromZeroToOne) {
  struct Case {
    const char* Name;
    std::string Content;
    std::vector<float> Positions;
  };
  const std::string hidden = R"(<Object name="Hidden" active="false"><RectTransform sizeDelta="600 400"/></Object>)";
  const std::string ignored =
      R"(<Object name="Badge"><RectTransform sizeDelta="50 50"/><LayoutElement ignoreLayout="true"/></Object>)";
  // A page's position is its index over the count less one, so five pages lie 1/4 apart. A single
  // page would make that a division by zero and rests at 0 instead. The hidden child stands before
  // the pages and the badge after them, so counting either would show in the page count.
  const Case cases[] = {
      {"three pages", Pages(3), {0, 0.5f, 1}},
      {"five pages", Pages(5), {0, 0.25f, 0.5f, 0.75f, 1}},
      {"an inactive child and one that ignores layout do not count", hidden + Pages(2) + ignored, {0, 1}},
      {"one page rests at 0", Pages(1), {0}},
      {"no page", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeWith(c.Content);
    // Has to hold before the loop, which asks for a position by index.
    ASSERT_EQ(pager->PageCount(), int(c.Positions.size()));
    for (size_t i = 0; i < c.Positions.size(); ++i) EXPECT_FLOAT_EQ(pager->PagePosition(int(i)), c.Positions[i]);
    // The template's paths start at Canvas, so the old canvas has to go before the next case
    // builds one with the same name.
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(HorizontalPagedScrollTest, RefreshLayoutGivesPageFittersTheRatioInOrderOfPrecedence) {
  // A safe area that cuts the top off, so the screen's and the safe area's ratios differ.
  game::CameraManager::FitScreen(1080, 1920, {0, 0, 1080, 1720}, {1080, 1920});
  // Guards the table: with equal ratios the screen's and the safe area's cases could not be told
  // apart.
  ASSERT_NE(game::CameraManager::CurrentRatio(), game::CameraManager::SafeRatio());
  const float usableWidth = game::CameraManager::UsableSize().x;
  struct Case {
    const char* Name;
    const char* Settings;
    std::function<void(HorizontalPagedScroll*)> Before;
    float Ratio;
  };
  // From strongest to weakest: a size from SetCustomSize, the screen's ratio, a custom height, the
  // safe area's ratio. With a custom height the width is the custom one if set, 750 / 500 = 1.5,
  // and otherwise the usable width plus widthDiff, here 80 units less. SetCustomSize(300, 600)
  // gives 0.5 even though useCurrentRatio is on.
  const Case cases[] = {
      {"the screen's ratio comes first", R"(useCurrentRatio="true" useCustomHeight="true" customHeight="500")", nullptr,
       game::CameraManager::CurrentRatio()},
      {"a custom width and height", R"(useCustomHeight="true" customHeight="500" useCustomWidth="true" customWidth="750")",
       nullptr, 1.5f},
      {"a custom height over the usable width and its difference",
       R"(useCustomHeight="true" customHeight="400" widthDiff="-80")", nullptr, (usableWidth - 80) / 400},
      {"nothing set: the safe area's ratio", "", nullptr, game::CameraManager::SafeRatio()},
      {"SetCustomSize wins over the screen's ratio", R"(useCurrentRatio="true")",
       [](HorizontalPagedScroll* _p) { _p->SetCustomSize(300, 600); }, 0.5f},
  };
  const std::string fitted = R"(<Object name="Page 1"><RectTransform sizeDelta="600 400"/><AspectRatioFitter/></Object>
      <Object name="Page 2"><RectTransform sizeDelta="600 400"/><AspectRatioFitter/></Object>)";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeWith(fitted, c.Settings);
    if (c.Before) c.Before(pager);
    // MakeWith has already laid the pages out once, before SetCustomSize was called, so they need
    // another pass.
    pager->RefreshLayout();
    for (const char* page : {"Pager/Content/Page 1", "Pager/Content/Page 2"})
      EXPECT_FLOAT_EQ(canvas->Find(page)->GetComponent<engine::AspectRatioFitter>()->AspectRatio(), c.Ratio) << page;
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(HorizontalPagedScrollTest, TheScenesStartPointShowsTheStartPage) {
  Make(3);
  // StartPage counts from 0: 2 is the last of three pages, at position 1.
  pager->StartPage = 2;
  auto* scene = GameObject::Create("Scene")->AddComponent<game::GameScene>();
  // The first part of the start point has run by the time this call returns, so the switched-off
  // pager can be seen before Finish plays the rest.
  auto start = scene->_StartPoint();
  EXPECT_FALSE(canvas->Find("Pager")->ActiveSelf()) << "switched off while its layout is rebuilt";
  Finish(start);
  EXPECT_TRUE(canvas->Find("Pager")->ActiveSelf());
  EXPECT_NEAR(P(), 1, 1e-4);
}

TEST_F(HorizontalPagedScrollTest, AViewDestroyedBeforeItsSceneStartsLeavesTheStartPointToFinish) {
  Make(3);
  // Destroyed after it was set up but before the start point runs, so whatever it arranged for
  // that moment has to cope with its absence.
  GameObject::DestroyImmediate(canvas);
  auto* scene = GameObject::Create("Scene")->AddComponent<game::GameScene>();
  auto start = scene->_StartPoint();
  Finish(start);
  EXPECT_FALSE(start.IsFailed());
}

TEST_F(HorizontalPagedScrollTest, SetPageJumpsOnlyToAPageThatExists) {
  struct Case {
    const char* Name;
    int Pages;
    int Index;
    float Expected;
  };
  // An index that is out of range expects the 0.5 set beforehand, because a refused jump moves
  // nothing. An Expected of -1 is no position: it stands for wherever the view was before the
  // call.
  const Case cases[] = {
      {"the last page", 3, 2, 1},
      {"the first page", 3, 0, 0},
      {"below the first", 3, -1, 0.5f},
      {"past the last", 3, 3, 0.5f},
      {"a single page does not move", 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Make(c.Pages);
    // A single page is as wide as the view, so there is nothing hidden to scroll through.
    if (c.Pages > 1) Stand(0.5f);
    float before = P();
    pager->SetPage(c.Index);
    EXPECT_NEAR(P(), c.Expected < 0 ? before : c.Expected, 1e-4);
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(HorizontalPagedScrollTest, ADragOfMoreThanAFifthOfAPageTurnsThePageAndAShorterOneGlidesBack) {
  struct Case {
    float To;         // where the drag leaves the view, from page 1 at 0.5
    float Expected;   // where it comes to rest
  };
  // Three pages lie 0.5 apart, so a fifth of a page is 0.1. At 0.58 the view is 0.08 from its page
  // and glides back; at 0.62 it is 0.12 away and turns to the next. 0.42 and 0.38 are the same two
  // cases to the left.
  const Case cases[] = {{0.58f, 0.5f}, {0.62f, 1}, {0.38f, 0}, {0.42f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.To);
    Make(3);
    Stand(0.5f);
    // Dragging to the left raises the position, hence the minus: to reach 0.58 the finger moves
    // -0.08 * 1200 = -96 units.
    DragBy(-(c.To - 0.5f) * 1200);
    ASSERT_NEAR(P(), c.To, 1e-3) << "the drag itself";
    Lift();
    // The longest glide here covers 0.38; at speed 2 that is 0.19 s, about 12 frames, so 40 are
    // plenty.
    Frames(40);
    EXPECT_NEAR(P(), c.Expected, 1e-4);
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(HorizontalPagedScrollTest, ATapOnAnArrowFromAPageMovesExactlyOnePage) {
  struct Case {
    const char* Name;
    float From;
    Vector2 Arrow;
    float Expected;
  };
  // Within DELTA of a page the view counts as standing on it: from 0.5008 the left arrow leads to
  // 0, not to the middle page a hair's breadth away. At 1.02 the view is further off than DELTA,
  // so the last page itself is the next one to the left.
  const Case cases[] = {
      {"left from the middle page", 0.5f, LEFT_ARROW, 0},
      {"right from the middle page", 0.5f, RIGHT_ARROW, 1},
      {"left from within DELTA of the middle page", 0.5f + 0.0008f, LEFT_ARROW, 0},
      {"right from within DELTA of the middle page", 0.5f - 0.0008f, RIGHT_ARROW, 1},
      {"right from the first page", 0, RIGHT_ARROW, 0.5f},
      {"left from beyond the last page goes back to it", 1.02f, LEFT_ARROW, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Make(3, R"(movementType="Unrestricted")");  // so a position past the end stays there until the tap
    Stand(c.From);
    ASSERT_NEAR(P(), c.From, 1e-4);
    Tap(c.Arrow);
    Frames(40);
    EXPECT_NEAR(P(), c.Expected, 1e-4);
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(HorizontalPagedScrollTest, AGlideTakesTimeInProportionToItsDistance) {
  struct Case {
    const char* Speed;
    int Frames;  // at 60 frames a second
  };
  // From page 0 to page 1 of three: half the way.
  const Case cases[] = {{"2", 15}, {"1", 30}, {"4", 8}};
  // The time is distance over speed: 0.5 / 2 = 0.25 s or 15 frames, 0.5 / 1 = 0.5 s or 30 frames,
  // and 0.5 / 4 = 0.125 s or 7.5 frames, which ends in the eighth.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Speed);
    Make(3, std::string("scrollSpeed=\"") + c.Speed + "\"");
    Stand(0);
    Tap(RIGHT_ARROW);
    // Stops one frame short, so the two checks pin the duration from both sides.
    Frames(c.Frames - 1);
    EXPECT_LT(P(), 0.5f - 1e-4) << "still on the way";
    Frames(1);
    EXPECT_NEAR(P(), 0.5f, 1e-5) << "there";
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(HorizontalPagedScrollTest, HoldingAnArrowMovesTheViewUntilTheEndAndTheReleaseGlidesOn) {
  Make(3);
  Stand(0);
  engine::Input::FeedPointerDown(1, RIGHT_ARROW);
  Frames(10);  // 2 units a second: a third of the way after ten frames
  // One frame at this speed moves the view by 2 / 60 = 0.033, so a tolerance of 0.02 still tells
  // ten frames from nine or eleven.
  EXPECT_NEAR(P(), 1 / 3.f, 0.02f);
  engine::Input::FeedPointerUp(1, RIGHT_ARROW);
  Frames(40);
  EXPECT_NEAR(P(), 0.5f, 1e-4) << "on to the next page";

  engine::Input::FeedPointerDown(1, RIGHT_ARROW);
  // The way from 0.5 to the end takes about 15 frames at this speed, so the finger is still down
  // long after the view has arrived.
  Frames(60);
  EXPECT_NEAR(P(), 1, 1e-4) << "stops at the end";
  EXPECT_FALSE(Button("Right")->Interactable()) << "and switches itself off there";
  Frames(40);
  EXPECT_NEAR(P(), 1, 1e-4) << "the release the switch-off reported glides nowhere";
  // Lifted so that the test does not end with a pointer still down.
  engine::Input::FeedPointerUp(1, RIGHT_ARROW);
  Frames(1);
}

TEST_F(HorizontalPagedScrollTest, PlainArrowsAreEnabledOnlyWhereThereIsAPageToGoTo) {
  struct Case {
    const char* Name;
    int Pages;
    float At;
    bool Left, Right;
  };
  // A position 0.0008 from an end counts as being at that end, as it lies within DELTA. A single
  // page is the first and the last at once, so both arrows are off.
  const Case cases[] = {
      {"at the left end", 3, 0, false, true},
      {"within DELTA of the left end", 3, 0.0008f, false, true},
      {"in the middle", 3, 0.5f, true, true},
      {"within DELTA of the right end", 3, 0.9992f, true, false},
      {"at the right end", 3, 1, true, false},
      {"a single page", 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Make(c.Pages);
    Stand(c.At);
    EXPECT_EQ(Button("Left")->Interactable(), c.Left);
    EXPECT_EQ(Button("Right")->Interactable(), c.Right);
    // A switched-off button reports a release each time it is told so: once is enough.
    int reports = 0;
    // Subscribed once the view has settled, so the release of the first switch-off is not counted.
    // The listener refers to reports, which stays alive until after the canvas is destroyed.
    Button("Left")->OnPressedChanged.Subscribe([&reports](bool) { ++reports; });
    Frames(30);
    EXPECT_EQ(reports, 0) << "nothing more to tell while the view stands still";
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(HorizontalPagedScrollTest, AnimatedArrowsPulseWhileThereIsAPageToGoToAndRestOtherwise) {
  // Set before Make, which writes them into the template. The left scale is negative because that
  // arrow is mirrored, so its pulse grows from -0.5 towards -1.
  leftScale = "-0.5 -0.5 -0.5";  // authored at rest
  rightScale = "0.5 0.5 0.5";
  Make(3, R"(animateArrows="true")");
  for (const char* arrow : {"Left", "Right", "Left/Icon", "Right/Icon"})
    EXPECT_FALSE(canvas->Find(arrow)->GetComponent<engine::Image>()->RaycastTarget()) << arrow << " takes no touches";
  Stand(0);
  Frames(30);
  EXPECT_FLOAT_EQ(Rect("Left")->LocalScale().x, -0.5f) << "at rest, mirrored";
  EXPECT_FALSE(Button("Left")->Interactable());
  EXPECT_GT(Rect("Right")->LocalScale().x, 0.5f) << "pulsing towards 1";
  EXPECT_TRUE(Button("Right")->Interactable());
  float a = Rect("Right")->LocalScale().x;
  // These 60 frames must not hold a whole number of pulses, or the scale would read the same both
  // times.
  Frames(60);
  EXPECT_NE(Rect("Right")->LocalScale().x, a) << "and back, for ever";

  Stand(1);
  Frames(30);
  EXPECT_FLOAT_EQ(Rect("Right")->LocalScale().x, 0.5f);
  EXPECT_FALSE(Button("Right")->Interactable());
  EXPECT_LT(Rect("Left")->LocalScale().x, -0.5f) << "pulsing towards -1";
  EXPECT_TRUE(Button("Left")->Interactable());
  EXPECT_EQ(Rect("Left")->LocalScale().x, Rect("Left")->LocalScale().y) << "uniformly";

  Stand(0.5f);
  // A plain right arrow would move the view from 0.5 to 1 here.
  Tap(RIGHT_ARROW);
  Frames(30);
  EXPECT_NEAR(P(), 0.5f, 1e-4) << "an indicator takes no touches";
}

// The release a button reports when switched off springs its target graphic back to full size; when
// the arrow is its own target graphic, that must not undo its rest scale.
TEST_F(HorizontalPagedScrollTest, AnAnimatedArrowThatIsItsOwnTargetGraphicKeepsItsRestScale) {
  // The arrows are authored at full size this time, so the 0.5 and -0.5 expected below are what
  // the pager itself sets at rest.
  Make(3, R"(animateArrows="true")");
  // Now the button's spring and the pager's pulse both scale the same object.
  for (const char* arrow : {"Left", "Right"}) Button(arrow)->SetTargetGraphic(canvas->Find(arrow)->GetComponent<engine::Image>());
  Stand(0.5f);
  Frames(30);
  Stand(1);
  // Looked at in each single frame, since a spring back to full size might show in just a few of
  // them and be over by the end.
  for (int i = 0; i < 15; ++i, Frames(1)) EXPECT_FLOAT_EQ(Rect("Right")->LocalScale().x, 0.5f) << "frame " << i;
  Stand(0);
  for (int i = 0; i < 15; ++i, Frames(1)) EXPECT_FLOAT_EQ(Rect("Left")->LocalScale().x, -0.5f) << "frame " << i;
}

TEST_F(HorizontalPagedScrollTest, PageSetButtonsArePressableOnlyWhileTheViewRestsOnAPage) {
  Make(3, R"(scrollSpeed="0.5")");  // glides that last long enough to be caught
  Stand(0.5f);
  ShrinkButton* del = Button("Delete");
  pager->InteractableOnlyOnPageSet.emplace_back(del);
  auto* gone = GameObject::Create("Gone", canvas)->AddComponent<engine::Button>();
  pager->InteractableOnlyOnPageSet.emplace_back(gone);
  GameObject::DestroyImmediate(gone->Owner());

  // 100 units are 0.083, less than a fifth of a page, so the lift glides back to 0.5. At speed 0.5
  // that takes about 10 frames, and the check after the lift comes while it is still under way.
  DragBy(-100);
  EXPECT_FALSE(del->Interactable()) << "while dragged";
  Lift();
  Frames(2);
  EXPECT_FALSE(del->Interactable()) << "while gliding";
  // Takes hold of the view in the middle of that glide.
  DragBy(30);
  // Outlasts the glide that was cut short, so anything it still meant to do at its end would have
  // happened by now.
  Frames(30);
  EXPECT_FALSE(del->Interactable()) << "the glide a new drag cut short re-enables nothing";
  Lift();
  Frames(60);
  EXPECT_TRUE(del->Interactable()) << "at rest again";
  EXPECT_EQ(pager->InteractableOnlyOnPageSet.size(), 1u) << "the destroyed button dropped out";

  engine::Input::FeedPointerDown(1, RIGHT_ARROW);
  Frames(1);
  EXPECT_FALSE(del->Interactable()) << "while an arrow is held";
  engine::Input::FeedPointerUp(1, RIGHT_ARROW);
  // From the middle page to the last is 0.5, which takes a second or 60 frames at speed 0.5; 120
  // leave room for it.
  Frames(120);
  EXPECT_TRUE(del->Interactable());
}

TEST_F(HorizontalPagedScrollTest, ScrollThruSweepsFromTheLastPageToTheFirstInItsTime) {
  Make(3);
  Stand(0.5f);
  auto sweep = pager->ScrollThru(1);
  EXPECT_NEAR(P(), 1, 1e-4) << "at the last page at once";
  // Half of the one-second sweep.
  Frames(30);
  EXPECT_GT(P(), 0.f);
  EXPECT_LT(P(), 1.f);
  EXPECT_FALSE(sweep.IsDone());
  // Called with the first sweep still running: the new one has to take over, or two movements
  // would set the position against each other.
  auto again = pager->ScrollThru(1);
  EXPECT_NEAR(P(), 1, 1e-4) << "a second sweep starts over";
  // A full second counted from the second call. Only that call's handle is checked; what becomes
  // of the first is left open.
  Frames(60);
  EXPECT_TRUE(again.IsDone());
  EXPECT_NEAR(P(), 0, 1e-4);
}

TEST_F(HorizontalPagedScrollTest, DeletingTheLastOfThreePagesLeavesTwoAndGlidesToTheNearest) {
  Make(3);
  Stand(1);
  ShrinkButton* del = Button("Delete");
  pager->InteractableOnlyOnPageSet.emplace_back(del);
  auto deletion = pager->DeleteNearestPage();
  // The blocks are up as soon as the call returns, before a frame has run, so no second press can
  // slip in.
  EXPECT_TRUE(game::GameManager::BlockKeys);
  EXPECT_TRUE(game::GameManager::ClicksBlocked());
  Frames(30);
  EXPECT_LT(Rect("Pager/Content/Page 3")->LocalScale().x, 1.f) << "shrinking away";
  EXPECT_TRUE(game::GameManager::ClicksBlocked()) << "for the whole second";
  // 30 + 31 frames: the second is over, with one frame to spare.
  Frames(31);
  ASSERT_TRUE(deletion.IsDone());
  // The result is the number of pages left.
  EXPECT_EQ(deletion.Result(), 2);
  EXPECT_EQ(canvas->Find("Pager/Content/Page 3"), nullptr);
  EXPECT_EQ(pager->PageCount(), 2);
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
  // With two pages left, the former middle page lies at 1 instead of 0.5, so the same position as
  // at the start now stands for another page.
  Frames(60);
  EXPECT_NEAR(P(), 1, 1e-4) << "on the page that is now last";
  EXPECT_TRUE(del->Interactable());
}

TEST_F(HorizontalPagedScrollTest, DeletingWithoutAPageLogsAndChangesNothing) {
  Make(0);
  engine::LogCapture log;
  auto deletion = pager->DeleteNearestPage();
  // Done without a frame having run, so a caller that waits for it is not held up.
  ASSERT_TRUE(deletion.IsDone());
  EXPECT_EQ(deletion.Result(), 0);
  EXPECT_TRUE(log.Contains("Could not get a page"));
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
}

TEST_F(HorizontalPagedScrollTest, AViewDestroyedWhileDeletingAPageLiftsTheBlocks) {
  Make(3);
  auto deletion = pager->DeleteNearestPage();
  // Far enough in for the page to be shrinking, well short of the second the deletion takes.
  Frames(10);
  // Takes pager and page away with the blocks still up, so the deletion has to notice it and lift
  // them itself.
  GameObject::DestroyImmediate(canvas);
  Frames(60);
  // It ends in the ordinary way and not as a failure, so whoever waits for it can go on.
  ASSERT_TRUE(deletion.IsDone());
  EXPECT_FALSE(deletion.IsFailed());
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
}

TEST_F(HorizontalPagedScrollTest, ADestroyedViewStopsPulsingItsArrowsAndNoLongerHearsThem) {
  Make(3, R"(animateArrows="true")");
  Stand(0.5f);
  Frames(10);
  GameObject* arrows[] = {canvas->Find("Left"), canvas->Find("Right")};
  // Taken out of the canvas first, or they would be destroyed together with it.
  for (GameObject* a : arrows) a->SetParent(nullptr);  // the arrows outlive the view
  GameObject::DestroyImmediate(canvas);
  float left = arrows[0]->Transform()->LocalScale().x;
  // Enough frames for a pulse that still runs to change the scale, which is compared for exact
  // equality. The left arrow is checked by its scale, the right one by asking for its tween.
  Frames(20);
  EXPECT_EQ(arrows[0]->Transform()->LocalScale().x, left);
  EXPECT_FALSE(engine::TweenManager::IsTweening(arrows[1]->Transform()->Key()));
  // A listener the view had left on the button would be called here for a destroyed object.
  arrows[1]->GetComponent<ShrinkButton>()->SetInteractable(false);  // reports a release to nobody
  Frames(1);
}

}  // namespace
