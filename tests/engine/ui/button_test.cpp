/*
 * Checks Button from the outside, through simulated taps and direct calls to Press, along with the
 * listener list behind OnClick and the tint it puts on its graphic. The fixture makes one button
 * with one listener that counts into a member, so every test starts with that listener in place.
 * Colour checks multiply the graphic's own colour by the tint of the current state. The last test
 * puts a subclass through the same pointer path.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/render/CanvasGroup.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

class ButtonTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    GameObject* canvas = MakeCanvas("Canvas");
    object = MakeBox("Play", canvas, {500, 500}, {300, 150});
    graphic = object->GetComponent<Graphic>();
    // The channels differ so that a multiplied tint can be told from one that simply replaces the
    // colour.
    graphic->SetColor({1, 0.5f, 0.5f, 1});
    button = object->AddComponent<Button>();
    button->OnClick.AddListener([this] { ++clicks; });
  }
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickCallsListenersOnlyWhileInteractable) {
  Tap({500, 500});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Tap({500, 500});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // The button's own flag is true again by now, so only the group can be what stops the third tap.
  object->AddComponent<CanvasGroup>()->SetInteractable(false);
  Tap({500, 500});
  EXPECT_EQ(clicks, 1) << "a canvas group above can switch interaction off";
}

TEST_F(ButtonTest, ListenersCanBeRemovedReplacedAndOwned) {
  int other = 0;
  int id = button->OnClick.AddListener([&] { ++other; });
  button->Press();
  EXPECT_EQ(std::pair(clicks, other), std::pair(1, 1));
  EXPECT_TRUE(button->OnClick.RemoveListener(id));
  // An id works once: a second removal finds nothing and says so.
  EXPECT_FALSE(button->OnClick.RemoveListener(id));
  button->Press();
  EXPECT_EQ(std::pair(clicks, other), std::pair(2, 1));

  // The fixture's counting listener goes too, which is why clicks stays at 2 while other rises
  // from 1 to 11.
  button->OnClick.SetListener([&] { other += 10; });
  button->Press();
  EXPECT_EQ(std::pair(clicks, other), std::pair(2, 11)) << "replace drops the old listeners";

  // A listener owned by an object never runs once that object is gone.
  GameObject* owner = GameObject::Create("Owner");
  button->OnClick.AddListener(owner, [&] { other += 100; });
  // The owner goes before the press, so its 100 is never added and only the replacing listener's
  // 10 takes other to 21. The dead entry must not count as a listener either.
  GameObject::DestroyImmediate(owner);
  button->Press();
  EXPECT_EQ(other, 21);
  EXPECT_EQ(button->OnClick.ListenerCount(), 1);

  button->OnClick.RemoveAllListeners();
  button->Press();
  EXPECT_EQ(other, 21);
}

TEST_F(ButtonTest, AListenerMayRemoveItselfAndAddOthersWhileTheClickRuns) {
  std::vector<std::string> calls;
  button->OnClick.RemoveAllListeners();
  // Declared before the listener so the lambda can capture it by reference; it holds the real id
  // by the time Press runs the lambda.
  int self = 0;
  self = button->OnClick.AddListener([&] {
    calls.push_back("first");
    // The lambda goes on using its captures after removing itself, so its callable has to stay
    // alive until it returns. The listener added next waits for the following press, giving first
    // and second, then second and added.
    button->OnClick.RemoveListener(self);
    button->OnClick.AddListener([&] { calls.push_back("added"); });
  });
  button->OnClick.AddListener([&] { calls.push_back("second"); });
  button->Press();
  button->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second", "added"}));
}

TEST_F(ButtonTest, TintsFollowPressAndInteractableOverTheGraphicsOwnColour) {
  button->SetPressedColor({0.5f, 0.5f, 0.5f, 1});
  button->SetDisabledColor({1, 1, 1, 0.5f});
  Frames(1);
  EXPECT_EQ(graphic->GetColor(), Color(1, 0.5f, 0.5f, 1)) << "normal tint is white";

  Press({500, 500});
  EXPECT_TRUE(button->IsPressed());
  // The base (1, 0.5, 0.5) times the pressed tint of 0.5 gives (0.5, 0.25, 0.25). The release must
  // bring back the exact base, not a colour tinted twice.
  EXPECT_EQ(graphic->GetColor(), Color(0.5f, 0.25f, 0.25f, 1));
  Release({500, 500});
  EXPECT_EQ(graphic->GetColor(), Color(1, 0.5f, 0.5f, 1));

  button->SetInteractable(false);
  EXPECT_EQ(graphic->GetColor(), Color(1, 0.5f, 0.5f, 0.5f));
  // Someone recolours the graphic while disabled: that becomes the base the tint multiplies.
  graphic->SetColor({0, 1, 0, 1});
  button->SetInteractable(true);
  // Had the button put back the colour it knew before it was disabled, this would be pink again
  // instead of green.
  EXPECT_EQ(graphic->GetColor(), Color(0, 1, 0, 1));

  // A canvas group switching interaction off is noticed within the frame.
  auto* group = object->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Frames(1);
  EXPECT_EQ(graphic->GetColor(), Color(0, 1, 0, 0.5f));
}

// A button that extends press and release, the way the game's shrinking button does.
class ReportingButton : public Button {
 public:
  std::vector<bool> Reports;
  void OnPointerDown(PointerEventData& _e) override {
    Button::OnPointerDown(_e);
    // The base class runs first, so the report reflects the state it leaves behind. A switched-off
    // button reports nothing.
    if (IsInteractable()) Reports.push_back(true);
  }
  void OnPointerUp(PointerEventData& _e) override {
    Button::OnPointerUp(_e);
    if (IsInteractable()) Reports.push_back(false);
  }
};

// Overriding both handlers must not cost the click: one tap gives one report of each kind and a
// single OnClick.
TEST_F(ButtonTest, DerivedButtonsHearPressAndRelease) {
  GameObject* canvas = GameObject::Create("Other");
  canvas->AddComponent<Canvas>()->SetSortingOrder(5);
  canvas->Transform()->Stretch();
  auto* derived = MakeBox("Shrink", canvas, {200, 200}, {100, 100})->AddComponent<ReportingButton>();
  int derivedClicks = 0;
  derived->OnClick.AddListener([&] { ++derivedClicks; });
  Tap({200, 200});
  EXPECT_EQ(derived->Reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(derivedClicks, 1);
}

}  // namespace
