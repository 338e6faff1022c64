/*
 * Checks toggles alone and in a ToggleGroup, through taps and through code. MakeRow builds the
 * row, keeps the toggles in creation order and journals their notifications; States turns their
 * values into a string such as "010", so that one comparison covers the row. The journal keeps the
 * order of notifications as well, which shows who reports first. A group that forbids switching
 * off settles in a frame, so those tests run one before they look.
 */
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

class ToggleGroupTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  // A row of toggles in one group, each with a check graphic child; every change is journalled.
  ToggleGroup* MakeRow(int _n, bool _allowSwitchOff) {
    GameObject* row = GameObject::Create("Row", canvas);
    // The row fills the canvas, so positions inside it are canvas positions and At can repeat the
    // same formula for taps.
    row->Transform()->Stretch();
    auto* group = row->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(_allowSwitchOff);
    for (int i = 0; i < _n; ++i) {
      std::string name = "T" + std::to_string(i);
      // Centres are 200 apart and boxes 150 wide, which leaves gaps of 50, so a tap hits one
      // toggle only.
      GameObject* o = MakeBox(name, row, {150.f + 200.f * float(i), 500}, {150, 150});
      auto* check = MakeBox("Check", o, {75, 75}, {50, 50})->GetComponent<Graphic>();
      auto* t = o->AddComponent<Toggle>();
      t->SetCheckGraphic(check);
      t->SetGroup(group);
      // Attached after SetGroup, so joining is not journalled. The name is captured by value
      // because the loop variable is gone when the toggle reports.
      t->OnValueChanged.AddListener([this, name](bool _on) { changes.push_back(name + (_on ? " on" : " off")); });
      toggles.push_back(t);
    }
    return group;
  }
  Vector2 At(int _i) { return {150.f + 200.f * float(_i), 500}; }
  std::string States() {
    std::string s;
    for (Toggle* t : toggles) s += t->IsOn() ? '1' : '0';
    return s;
  }
  GameObject* canvas = nullptr;
  // Plain pointers that own nothing: a test that destroys a toggle must take it out before calling
  // States again.
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleGroupTest, AToggleOnItsOwnFlipsOnEveryClickAndShowsItsCheck) {
  GameObject* o = MakeBox("Alone", canvas, {500, 1000}, {150, 150});
  auto* check = MakeBox("Check", o, {75, 75}, {50, 50})->GetComponent<Graphic>();
  auto* t = o->AddComponent<Toggle>();
  t->SetCheckGraphic(check);
  // The check graphic's enabled flag is compared with the value after each tap, starting from off.
  EXPECT_FALSE(check->Enabled());
  Tap({500, 1000});
  EXPECT_TRUE(t->IsOn());
  EXPECT_TRUE(check->Enabled());
  Tap({500, 1000});
  EXPECT_FALSE(t->IsOn());
  EXPECT_FALSE(check->Enabled());
}

TEST_F(ToggleGroupTest, WithoutSwitchOffTheGroupKeepsExactlyOneOn) {
  ToggleGroup* group = MakeRow(3, false);
  Frames(1);  // the group settles: its first toggle is turned on
  EXPECT_EQ(States(), "100");
  changes.clear();

  Tap(At(2));
  EXPECT_EQ(States(), "001");
  EXPECT_EQ(changes, (std::vector<std::string>{"T0 off", "T2 on"})) << "the others go off before the new one reports";
  changes.clear();
  Tap(At(2));
  EXPECT_EQ(States(), "001") << "the one that is on cannot be clicked off";
  toggles[2]->SetIsOn(false);
  EXPECT_EQ(States(), "001") << "nor switched off by code";
  EXPECT_TRUE(changes.empty()) << "refused changes notify nobody";
  EXPECT_TRUE(group->AnyTogglesOn());
  EXPECT_EQ(group->FirstActiveToggle(), toggles[2]);

  // The group's own call goes past the rule that refuses a single toggle, and it still notifies
  // the one that was on.
  group->SetAllTogglesOff();
  EXPECT_EQ(States(), "000") << "turning all off is allowed even so";
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"T2 off"}));
}

TEST_F(ToggleGroupTest, WithSwitchOffTheOneThatIsOnCanBeClickedOff) {
  ToggleGroup* group = MakeRow(3, true);
  Frames(1);
  EXPECT_EQ(States(), "000") << "nothing is forced on";
  Tap(At(1));
  EXPECT_EQ(States(), "010");
  Tap(At(1));
  EXPECT_EQ(States(), "000");
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"T1 on", "T1 off"}));
}

TEST_F(ToggleGroupTest, WithoutNotifyChangesValueGroupAndCheckSilently) {
  ToggleGroup* group = MakeRow(3, false);
  Frames(1);
  changes.clear();
  // Silent means only that listeners are not called: the group still turns T0 off, and both check
  // graphics follow.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), "010");
  EXPECT_TRUE(toggles[1]->CheckGraphic()->Enabled());
  EXPECT_FALSE(toggles[0]->CheckGraphic()->Enabled());
  EXPECT_TRUE(changes.empty());

  toggles[2]->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"T1 off", "T2 on"}));
  changes.clear();
  // With false the toggles go off without notifying, unlike the default call in the test above.
  group->SetAllTogglesOff(false);
  EXPECT_EQ(States(), "000");
  EXPECT_TRUE(changes.empty());
  toggles[0]->SetIsOn(true);
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"T0 on"})) << "setting the same value again is no change";
}

TEST_F(ToggleGroupTest, InactiveTogglesLeaveTheGroupAndAJoiningToggleThatIsOnWins) {
  ToggleGroup* group = MakeRow(2, false);
  Frames(1);
  EXPECT_EQ(States(), "10");
  // T0 leaves the group while its own value stays on, so T1 can be turned on beside it without a
  // conflict.
  toggles[0]->Owner()->SetActive(false);
  EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{toggles[1]}));
  toggles[1]->SetIsOn(true);
  toggles[0]->Owner()->SetActive(true);  // it comes back on: the other goes off
  EXPECT_EQ(States(), "10");
  // A destroyed toggle must leave the group's list. T1 is the last entry, so pop_back removes the
  // pointer that is now dead.
  GameObject::DestroyImmediate(toggles[1]->Owner());
  toggles.pop_back();
  EXPECT_EQ(group->Toggles().size(), 1u);
}

}  // namespace
