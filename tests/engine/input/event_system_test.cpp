/*
 * Feeds pointer presses, moves and releases through the fixture and checks which objects hear of
 * them and in what order. A fed event waits until the loop runs a frame; the recorders then write
 * to one shared journal, so a single list comparison covers both the receivers and the order
 * across objects. The journal outlives an object destroyed while it handles an event. A test that
 * compares the journal again after a second tap clears it first, or the earlier lines would still
 * be there.
 */
#include "engine/input/EventSystem.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/IInitializePotentialDragHandler.h"
#include "engine/render/CanvasGroup.h"
#include "engine/ui/Button.h"

#include <stdexcept>

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Gives each test a fresh canvas that fills the screen, so a box placed directly on it has its
// centre at the same numbers in screen pixels.
class EventSystemTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  GameObject* canvas = nullptr;
};

TEST_F(EventSystemTest, TapGoesToTheNearestHandlerUpTheTree) {
  GameObject* button = MakeBox("Button", canvas, {500, 500}, {300, 300});
  button->AddComponent<PointerRecorder>();
  // The button's lower-left is at (350, 350), so the label's centre falls on (500, 500) too. The
  // touch lands on the label, which is in front, and climbs from there to its parent.
  MakeBox("Label", button, {150, 150}, {100, 100});  // no handler of its own

  Tap({500, 500});
  EXPECT_EQ(Journal(), (Lines{"Button.Down", "Button.Up", "Button.Click"}));
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameIsStillAClick) {
  MakeBox("Button", canvas, {500, 500}, {300, 300})->AddComponent<PointerRecorder>();
  // Both events are queued before the frame runs, so the release has to be handled as a step of
  // its own after the press. Keeping just the finger's last state would lose the click.
  Input::FeedPointerDown(FINGER, {500, 500});
  Input::FeedPointerUp(FINGER, {500, 500});
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"Button.Down", "Button.Up", "Button.Click"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheSameHandler) {
  MakeBox("A", canvas, {300, 500}, {200, 200})->AddComponent<PointerRecorder>();
  MakeBox("B", canvas, {700, 500}, {200, 200})->AddComponent<PointerRecorder>();
  // A covers x from 200 to 400 and B from 600 to 800. A still gets the release because it took the
  // press; B hears nothing because it was not pressed.
  Press({300, 500});
  MoveTo({700, 500});
  Release({700, 500});
  EXPECT_EQ(Journal(), (Lines{"A.Down", "A.Up"}));
}

TEST_F(EventSystemTest, ADragTakesThePressAwayFromTheButtonAndNoClickFollows) {
  GameObject* list = MakeBox("List", canvas, {500, 500}, {800, 800});
  list->AddComponent<DragRecorder>();
  MakeBox("Item", list, {400, 400}, {200, 200})->AddComponent<PointerRecorder>();

  Press({500, 500});
  MoveTo({505, 500});  // under the threshold: still a press on the item
  EXPECT_EQ(Journal(), (Lines{"Item.Down"}));
  // Now 40 pixels from the press and past the threshold: the list begins the drag, the item loses
  // its press, and the first Drag follows.
  MoveTo({540, 500});
  MoveTo({580, 500});
  // (580, 500) is still inside Item, which spans x from 400 to 600, so the missing click is due to
  // the drag and not to where the finger was lifted.
  Release({580, 500});
  EXPECT_EQ(Journal(), (Lines{"Item.Down", "List.BeginDrag", "Item.Up", "List.Drag", "List.Drag", "List.EndDrag"}));
}

TEST_F(EventSystemTest, AMoveUnderTheThresholdKeepsTheClick) {
  GameObject* list = MakeBox("List", canvas, {500, 500}, {800, 800});
  list->AddComponent<DragRecorder>();
  MakeBox("Item", list, {400, 400}, {200, 200})->AddComponent<PointerRecorder>();
  Press({500, 500});
  // About 9.4 pixels from the press, so no drag begins and the list hears nothing.
  MoveTo({508, 505});
  Release({508, 505});
  EXPECT_EQ(Journal(), (Lines{"Item.Down", "Item.Up", "Item.Click"}));
}

// Presser and dragger are one object here, so the press is not taken away when the drag begins: Up
// waits for the release and comes just before EndDrag. The two moves end 30 and 60 pixels from the
// start, both still inside the box.
TEST_F(EventSystemTest, AnObjectThatIsBothPressedAndDraggedGetsNoClickAfterTheDrag) {
  MakeBox("Stamp", canvas, {500, 500}, {300, 300})->AddComponent<DragRecorder>();
  Drag({500, 500}, {60, 0}, 2);
  EXPECT_EQ(Journal(), (Lines{"Stamp.Down", "Stamp.BeginDrag", "Stamp.Drag", "Stamp.Drag", "Stamp.Up", "Stamp.EndDrag"}));
}

TEST_F(EventSystemTest, DragEventsFollowTheDraggerOffItsRectangleAndCarryTheDelta) {
  auto* knob = MakeBox("Knob", canvas, {200, 200}, {100, 100})->AddComponent<DragRecorder>();
  MakeBox("Elsewhere", canvas, {800, 800}, {300, 300})->AddComponent<PointerRecorder>();
  Press({200, 200});
  MoveTo({230, 200});
  MoveTo({800, 800});
  // Delta counts from the previous move, not from the press: (800 - 230, 800 - 200) = (570, 600).
  EXPECT_EQ(knob->LastDelta, Vector2(570, 600));
  EXPECT_EQ(knob->LastPosition, Vector2(800, 800));
  Release({800, 800});
  EXPECT_EQ(Journal().back(), "Knob.EndDrag");
  // Elsewhere covers (800, 800), yet the release there belongs to the knob that was being dragged.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Elsewhere.Click"), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Elsewhere.Up"), 0);
}

// A handler that asks for drags without a threshold (sliders do).
class EagerDragger : public DragRecorder, public IInitializePotentialDragHandler {
 public:
  void OnInitializePotentialDrag(PointerEventData& _e) override {
    Note("InitDrag");
    // Has to be set before the first move is measured. With the flag off, the 2-pixel move in the
    // test below is enough to begin a drag.
    _e.UseDragThreshold = false;
  }
};

TEST_F(EventSystemTest, APotentialDragHandlerCanSwitchTheThresholdOff) {
  MakeBox("Slider", canvas, {500, 500}, {600, 100})->AddComponent<EagerDragger>();
  Press({500, 500});
  MoveTo({502, 500});
  EXPECT_EQ(Journal(), (Lines{"Slider.Down", "Slider.InitDrag", "Slider.BeginDrag", "Slider.Drag"}));
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaycastsLetsTheTouchThroughToWhatIsBehind) {
  MakeBox("Behind", canvas, {500, 500}, {600, 600})->AddComponent<PointerRecorder>();
  // Made after Behind with the same rectangle, so it lies in front and covers it completely.
  GameObject* cover = MakeBox("Cover", canvas, {500, 500}, {600, 600});
  cover->AddComponent<PointerRecorder>();
  auto* group = cover->AddComponent<CanvasGroup>();

  Tap({500, 500});
  EXPECT_EQ(Journal(), (Lines{"Cover.Down", "Cover.Up", "Cover.Click"}));
  Journal().clear();
  group->SetBlocksRaycasts(false);
  Tap({500, 500});
  EXPECT_EQ(Journal(), (Lines{"Behind.Down", "Behind.Up", "Behind.Click"}));
}

// Destroys its own object when pressed: the release must find nothing and crash on nothing.
class SelfDestroyer : public PointerRecorder {
 public:
  void OnPointerDown(PointerEventData& _e) override {
    // Recording comes first because Note reads the object's name. Once DestroyImmediate has run,
    // this component is gone and none of its members may be touched.
    PointerRecorder::OnPointerDown(_e);
    GameObject::DestroyImmediate(Owner());
  }
};

TEST_F(EventSystemTest, HandlersMayDestroyTheirObjectMidPress) {
  MakeBox("Gone", canvas, {500, 500}, {200, 200})->AddComponent<SelfDestroyer>();
  Tap({500, 500});
  EXPECT_EQ(Journal(), (Lines{"Gone.Down"}));
  // The finger's press has to end even though its target no longer exists.
  EXPECT_FALSE(EventSystem::AnyPressed());
}

// ---- failures and destruction during dispatch ----

// Throws from its press handler.
class FaultyPress : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("press broke"); }
};

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndDisabledAndInputGoesOn) {
  LogCapture log;
  // Has no graphic, so it takes no touch itself; it adds a middle part to the path expected in the
  // log.
  GameObject* panel = MakeRect("Panel", canvas, {500, 500}, {1000, 1000});
  GameObject* button = MakeBox("Button", panel, {250, 250}, {200, 200});
  // Added before the recorder, so the test covers a throw with another handler still to come on
  // the same object.
  auto* faulty = button->AddComponent<FaultyPress>();
  button->AddComponent<PointerRecorder>();
  MakeBox("Other", canvas, {900, 1500}, {100, 100})->AddComponent<PointerRecorder>();

  EXPECT_NO_THROW(Tap(CenterOf(button)));
  EXPECT_EQ(Journal(), (Lines{"Button.Down", "Button.Up", "Button.Click"})) << "the object's other handler still hears";
  EXPECT_TRUE(log.Contains("OnPointerDown of "));
  EXPECT_TRUE(log.Contains("on Canvas/Panel/Button failed: press broke"));
  // Disabling applies to the component that threw, not to its object: the recorder beside it went
  // on to hear Up and Click.
  EXPECT_FALSE(faulty->Enabled());
  Journal().clear();
  Tap({900, 1500});
  EXPECT_EQ(Journal(), (Lines{"Other.Down", "Other.Up", "Other.Click"}));
}

TEST_F(EventSystemTest, AClickListenerThatThrowsIsLoggedWithTheButtonAndTheOtherListenersRun) {
  LogCapture log;
  GameObject* box = MakeBox("Start", MakeRect("Menu", canvas, {500, 500}, {1000, 1000}), {500, 500}, {200, 200});
  auto* button = box->AddComponent<Button>();
  int clicks = 0;
  // First in the list, so the count below shows that a throw does not stop the listeners after it.
  button->OnClick.AddListener([] { throw std::runtime_error("no scene"); });
  button->OnClick.AddListener([&] { ++clicks; });
  EXPECT_NO_THROW(Tap(CenterOf(box)));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Contains("a listener on Canvas/Menu/Start failed: no scene"));
  EXPECT_TRUE(button->Enabled()) << "a listener that fails is only logged";
  // If the button had been disabled as a throwing handler is, this tap would leave the count at 1.
  Tap(CenterOf(box));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AClickListenerMayDestroyItsOwnButtonAtOnce) {
  GameObject* box = MakeBox("Close", canvas, {500, 500}, {200, 200});
  auto* button = box->AddComponent<Button>();
  box->AddComponent<PointerRecorder>();  // a handler after the button on the same object
  int later = 0;
  // Runs while the button is still going through its listeners, so the button and its list
  // disappear in the middle of the call.
  button->OnClick.AddListener([box] { GameObject::DestroyImmediate(box); });
  button->OnClick.AddListener([&] { ++later; });
  // Has to be taken before the tap: box dangles afterwards, while the Ref turns false once its
  // object is destroyed.
  Ref<GameObject> handle(box);
  Tap({500, 500});  // the address sanitizer sees any touch of the freed button or its listeners
  EXPECT_FALSE(handle);
  EXPECT_EQ(later, 0) << "the listeners went with the button";
  EXPECT_EQ(Journal(), (Lines{"Close.Down", "Close.Up"})) << "the click reached nothing that was gone";
  EXPECT_FALSE(EventSystem::AnyPressed());
}

}  // namespace
