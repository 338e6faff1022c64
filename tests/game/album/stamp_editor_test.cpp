// The stamp editor on an open canvas: new stamps, the tools held frame by frame, selection by taps and
// stamps dragged under the finger.
#include "game/album/StampEditor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EditFixture.h"

namespace {

using engine::Vector2;

// Each test starts with an editor already made and opened, so it can add stamps and touch tools
// from its first line.
class StampEditorTest : public EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    MakeEditor();
    OpenEditor();
  }
  // Holds a tool button for _frames frames through real touches.
  void Hold(const std::string& _tool, int _frames) {
    // The point is read once and used for both press and release, so the finger lifts where it
    // went down even if the button has been turned off or hidden meanwhile.
    Vector2 at = ScreenOf(Tool(_tool));
    Press(at);
    // One frame less than asked for is run here, leaving the last of the count to the touch calls
    // around it: a hold of 120 runs 119 in between.
    Frames(_frames - 1);
    Release(at);
  }
  Vector2 PositionOf(game::Stamp* _s) const { return _s->Transform()->AnchoredPosition(); }
};

TEST_F(StampEditorTest, ANewStampFromThePickerSitsAtTheCentreUnturnedAtThreeQuartersSelectedAndInFront) {
  // One unselected stamp is there beforehand, so a count of 2 and the back of the list single out
  // the stamp that the picker adds.
  AddStamp(1, {0, 0}, 0, 0.75f, false);
  Open(size_t(1));  // the stamp family
  // Switching the thumbnail on is the pick itself; the 3 asked for here must come back as the new
  // stamp's Index.
  items->ThumbnailAt(3)->SetIsOn(true);
  ASSERT_EQ(stamps->StampCount(), 2);
  game::Stamp* s = stamps->Stamps().back();
  EXPECT_EQ(s->Index(), 3);
  EXPECT_EQ(game::Stamp::CurrentStamp(), s);
  EXPECT_EQ(PositionOf(s), (Vector2{0, 0}));
  EXPECT_EQ(s->Transform()->LocalEulerZ(), 0);
  EXPECT_FLOAT_EQ(s->Scale(), 0.75f);
  EXPECT_EQ(s->Owner()->Name(), "Stamp");
  EXPECT_TRUE(Tool("Zoom In")->ActiveInHierarchy()) << "the tools show while a stamp is selected";
  EXPECT_FALSE(editor->UIActive()) << "and the edit controls hide";
  // The category list is hidden through its group's alpha, so the check reads that and not the
  // active flag of the object.
  EXPECT_EQ(canvas->Find("Edit Canvas/Category Builder")->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
  EXPECT_EQ(allDefault.back(), false);
}

TEST_F(StampEditorTest, HoldingZoomGrowsOrShrinksFrameByFrameAndStopsAtTheLimitsWithTheButtonTurnedOff) {
  game::Stamp* s = AddStamp(1);
  Vector2 zoomIn = ScreenOf(Tool("Zoom In"));
  Press(zoomIn);
  EXPECT_TRUE(stamps->ZoomInPressed());
  // Read after the press, so growth that happens during the press does not count towards the six
  // frames measured next.
  float before = s->Scale();
  Frames(6);
  // At 60 frames a second, six frames make a tenth of SCALE_SPEED.
  EXPECT_NEAR(s->Scale() - before, 6 * game::Stamp::SCALE_SPEED / 60, 1e-4) << "SCALE_SPEED a second, a frame at a time";
  Frames(30);  // 0.75 + 0.6 would pass the limit
  EXPECT_FLOAT_EQ(s->Scale(), game::Stamp::SCALE_MAX);
  EXPECT_FALSE(ToolButton("Zoom In")->Interactable()) << "nothing left to grow";
  EXPECT_FALSE(stamps->ZoomInPressed()) << "a button turned off lets go";
  EXPECT_TRUE(ToolButton("Zoom Out")->Interactable());
  // The button has let go by itself, but the finger is still down; it has to be lifted before the
  // next hold can begin as a fresh touch.
  Release(zoomIn);

  // One second has to be enough to cross the whole range from SCALE_MAX to SCALE_MIN; with a
  // slower SCALE_SPEED or a wider range this hold must get longer.
  Hold("Zoom Out", 60);
  EXPECT_FLOAT_EQ(s->Scale(), game::Stamp::SCALE_MIN);
  EXPECT_FALSE(ToolButton("Zoom Out")->Interactable());
  EXPECT_TRUE(ToolButton("Zoom In")->Interactable());
  EXPECT_FLOAT_EQ(s->Transform()->LocalScale().x, game::Stamp::SCALE_MIN);
}

TEST_F(StampEditorTest, HoldingRotateForTwoSecondsTurnsTheStampByNinetyDegrees) {
  struct Case {
    const char* Tool;
    // The cases share one stamp and build on each other: the left turn takes it from 0 to 90, the
    // right turn brings it back to 0. Their order matters.
    float Expected;
  } cases[] = {{"Rotate Left", 90}, {"Rotate Right", 0}};
  game::Stamp* s = AddStamp(2);
  for (const Case& c : cases) {
    Hold(c.Tool, 120);
    // 90 degrees in 120 frames is 0.75 degrees a frame, so the tolerance of 0.8 allows for one
    // frame more or less.
    EXPECT_NEAR(s->Transform()->LocalEulerZ(), c.Expected, 0.8f) << c.Tool;
    EXPECT_FALSE(stamps->RotateLeftPressed());
    EXPECT_FALSE(stamps->RotateRightPressed());
  }
}

TEST_F(StampEditorTest, TheToolsActOnlyOnASelectedStamp) {
  game::Stamp* s = AddStamp(2, {0, 0}, 0, 0.75f, false);
  EXPECT_FALSE(Tool("Rotate Left")->ActiveInHierarchy()) << "no tools without a selection";
  // A flag left held (the tool panel hidden under a finger) does nothing without a selected stamp.
  game::Stamp::DeselectAllStamps();
  Frames(30);
  EXPECT_FLOAT_EQ(s->Scale(), 0.75f);
  EXPECT_EQ(s->Transform()->LocalEulerZ(), 0);
  // Deselecting while a tool is held lets it go: selecting again does not carry on turning.
  s->Select();
  Press(ScreenOf(Tool("Rotate Left")));
  Frames(10);
  game::Stamp::DeselectAllStamps();
  EXPECT_FALSE(stamps->RotateLeftPressed());
  float turned = s->Transform()->LocalEulerZ();
  s->Select();
  // The finger is still down during these frames. A tool that took hold again would add about 7.5
  // degrees, far more than the comparison below allows.
  Frames(10);
  EXPECT_FLOAT_EQ(s->Transform()->LocalEulerZ(), turned);
  Release(ScreenOf(Tool("Rotate Left")));
}

TEST_F(StampEditorTest, ZoomingOrTurningNearAnEdgePushesTheStampBackInside) {
  game::Stamp* s = AddStamp(1, {0, 0}, 0, 0.5f);
  Resize(s, 400, 400);  // 200 across at half size
  // Half the width is 100 here, which puts the right side at 530, so the growing stamp meets the
  // edge at 540 early in the hold.
  s->Transform()->SetAnchoredPosition({430, 0});  // touching the right edge (540)
  Hold("Zoom In", 30);
  // The unscaled side is 400, so half of it times the current scale is the distance from the
  // centre to the right side.
  float half = 200 * s->Scale();
  EXPECT_NEAR(PositionOf(s).x + half, 540, 1e-2) << "its right side stays on the edge";
  Hold("Rotate Left", 60);  // 45 degrees: the corner reaches out further
  // Turned by 45 degrees, the square reaches half its diagonal to the right, about 1.41 times half
  // its side.
  float h = 200 * s->Scale() * std::sqrt(2.f);
  // Around 45 degrees the reach hardly changes with the angle, so a turn that is one frame off
  // stays well within 0.5.
  EXPECT_NEAR(PositionOf(s).x + h, 540, 0.5f);
}

TEST_F(StampEditorTest, TapsSelectMoveTheSelectionAndDeselect) {
  game::Stamp* a = AddStamp(1, {-300, 300}, 0, 1, false);
  game::Stamp* b = AddStamp(2, {300, 300}, 0, 1, false);
  // At 200 across, the stamps cover x from -400 to -200 and from 200 to 400, both at y from 200 to
  // 400. They do not overlap, and the later tap at (0, -200) misses both.
  Resize(a, 200, 200);
  Resize(b, 200, 200);
  Vector2 atA = ScreenAt({-300, 300}), atB = ScreenAt({300, 300});
  TapAt(atA);
  EXPECT_EQ(game::Stamp::CurrentStamp(), a);
  EXPECT_EQ(StampOrder().back(), "Stele 1") << "the selected stamp comes to the front";
  TapAt(atB);
  EXPECT_EQ(game::Stamp::CurrentStamp(), b) << "tapping another stamp moves the selection";
  EXPECT_FALSE(a->Active());
  EXPECT_EQ(StampOrder().back(), "Stele 2");
  TapAt(atB);
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr) << "tapping the selected stamp deselects it";
  EXPECT_TRUE(editor->UIActive());
  TapAt(atA);
  TapAt(ScreenAt({0, -200}));  // the photo, outside any stamp
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr) << "tapping the background deselects";
  EXPECT_FALSE(Tool("Delete")->ActiveInHierarchy());
}

TEST_F(StampEditorTest, ADraggedStampKeepsTheGrabbedPointUnderTheFingerAndStopsAtTheEdge) {
  struct Case {
    float Rotation;
    Vector2 Grab, By;  // design units from the stamp's centre, and of the move
  } cases[] = {
      {0, {60, -30}, {200, 100}},
      {30, {-50, 40}, {-150, 250}},
      {135, {0, 0}, {100, -120}},
  };
  for (const Case& c : cases) {
    // Stamps of earlier cases stay on the canvas beneath this one. It has to be selected, as
    // AddStamp leaves it by default, because an unselected stamp does not follow a drag.
    game::Stamp* s = AddStamp(1, {0, 0}, c.Rotation, 0.75f);
    Resize(s, 300, 300);
    // The grabbed point, as a fraction of the stamp's rectangle (its local space moves with the pivot),
    // must stay under the finger all the way.
    Vector2 grabScreen = ScreenAt(c.Grab);
    engine::Rect r = s->Transform()->GetRect();
    Vector2 local = s->Transform()->ScreenToLocal(grabScreen);
    // First case: a grab at (60, -30) at scale 0.75 is (80, -40) in local units. The rectangle
    // starts at -150 and is 300 wide, giving fractions of about 0.77 and 0.37.
    Vector2 grabbed{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    Vector2 origin = PositionOf(s);
    float worst = 0;
    int followed = 0;
    DragBy(grabScreen, c.By * SCREEN_SCALE, 10, [&](Vector2 _finger) {
      if (!s->Dragging()) return;  // the drag starts once the finger has moved past the threshold
      ++followed;
      engine::Rect now = s->Transform()->GetRect();
      Vector2 d = s->Transform()->LocalToScreen({now.x + grabbed.x * now.width, now.y + grabbed.y * now.height}) - _finger;
      worst = std::max(worst, d.Length());
    });
    // Without this check, a drag that never started would leave worst at 0 and pass the next line.
    EXPECT_GE(followed, 5) << c.Rotation;
    EXPECT_LT(worst, 0.05f) << c.Rotation << ": screen pixels between the grabbed point and the finger";
    EXPECT_NEAR(s->Transform()->Pivot().x, 0.5f, 1e-5) << "the pivot goes back to the centre";
    // The stamp ends up moved by the full distance, so the stretch the finger covered before the
    // drag started is not lost.
    EXPECT_NEAR(PositionOf(s).x, origin.x + c.By.x, 0.3f) << c.Rotation;
    EXPECT_NEAR(PositionOf(s).y, origin.y + c.By.y, 0.3f) << c.Rotation;
    EXPECT_EQ(game::Stamp::CurrentStamp(), s) << "a drag is no tap";
  }

  // Towards the right edge: its turned outline stops there.
  game::Stamp* s = AddStamp(2, {0, 0}, 45, 1);
  Resize(s, 200, 200);
  // The finger goes far past the edge. Half the diagonal is about 141.4, so the centre must stop
  // near 398.6.
  DragBy(ScreenAt({0, 0}), Vector2{900, 0} * SCREEN_SCALE, 10);
  EXPECT_NEAR(PositionOf(s).x + 100 * std::sqrt(2.f), 540, 0.5f);
}

TEST_F(StampEditorTest, DraggingAnUnselectedStampNeitherMovesNorSelectsIt) {
  game::Stamp* s = AddStamp(1, {-100, 100}, 0, 1, false);
  Resize(s, 300, 300);
  DragBy(ScreenAt({-100, 100}), Vector2{300, -200} * SCREEN_SCALE, 10);
  EXPECT_EQ(PositionOf(s), (Vector2{-100, 100}));
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr);
  EXPECT_FALSE(s->Dragging());
}

TEST_F(StampEditorTest, DeleteRemovesTheSelectedStampAndTellsTheCount) {
  std::vector<int> counts;
  // Subscribed before the first stamp is added, so that both additions are heard.
  stamps->OnStampCountChanged.Subscribe([&](int _n) { counts.push_back(_n); });
  AddStamp(1, {0, 0}, 0, 0.75f, false);
  AddStamp(2);
  TapAt(ScreenOf(Tool("Delete")));
  EXPECT_EQ(StampOrder(), (std::vector<std::string>{"Stele 1"}));
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr);
  EXPECT_FALSE(Tool("Delete")->ActiveInHierarchy());
  EXPECT_TRUE(editor->UIActive());
  stamps->ClearAllStamps();
  // One report for each change: two additions, the deletion by the tool, then the clearing of the
  // last stamp.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));
  EXPECT_TRUE(stamps->Stamps().empty());
}

}  // namespace
