/*
 * Checks Dropdown from its option list through to the list it opens on screen. The fixture makes a
 * 400x80 drop-down with a caption and records each OnValueChanged call in order, so tests can tell
 * a silent change from an announced one. Tests that open the list do so by a tap or by Show, then
 * find its items by name and measure or tap them. The list and its blocker are separate objects
 * that have to disappear when it closes.
 */
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

class DropdownTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeBox("Month Dropdown", canvas, {540, 1500}, {400, 80});
    caption = GameObject::Create("Label", o)->AddComponent<Text>();
    caption->Transform()->Stretch();
    dropdown = o->AddComponent<Dropdown>();
    dropdown->SetCaptionText(caption);
    dropdown->OnValueChanged.AddListener([this](int _v) { heard.push_back(_v); });
  }
  // Gives null while the list is closed as well as for an unknown name. The name becomes part of a
  // path split at slashes, so an item's text cannot be used here unchanged if it contains one.
  GameObject* ListItem(const std::string& _name) {
    GameObject* l = dropdown->ListObject();
    return l ? l->Find("Viewport/Content/" + _name) : nullptr;
  }
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  std::vector<int> heard;
};

TEST_F(DropdownTest, OptionsValueAndCaption) {
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "");
  dropdown->AddOptions({"Month", "January", "February"});
  EXPECT_EQ(caption->GetText(), "Month");

  dropdown->SetValue(2);
  EXPECT_EQ(caption->GetText(), "February");
  dropdown->SetValue(2);
  // The silent step down to 1 matters for what follows: 99 is cut to the last index, 2, and that
  // is a change again. So 2 is heard twice, while the repeated SetValue(2) and this call add
  // nothing.
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->GetText(), "January");
  dropdown->SetValue(99);
  EXPECT_EQ(dropdown->Value(), 2) << "kept within the options";
  EXPECT_EQ(heard, (std::vector<int>{2, 2}));

  // Removing entries after the first, as the age panel rebuilds its days.
  dropdown->MutableOptions().resize(1);
  // Editing the options directly leaves the value at 2 with a single option remaining; the refresh
  // brings it back into range and updates the caption.
  dropdown->RefreshShownValue();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "Month");

  // Forgets the earlier calls, so the silence checked below covers just the repeated 0 and the
  // clearing.
  heard.clear();
  dropdown->SetValue(0);
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "");
  EXPECT_TRUE(heard.empty()) << "clearing is silent";
  dropdown->Show();
  EXPECT_FALSE(dropdown->IsExpanded()) << "nothing to choose from";
}

TEST_F(DropdownTest, TheOpenedListIsPickedFromByTappingAnItem) {
  dropdown->AddOptions({"Month", "January", "February", "March/April"});
  Tap({540, 1500});
  ASSERT_TRUE(dropdown->IsExpanded());
  GameObject* list = dropdown->ListObject();
  EXPECT_EQ(list->Name(), "Dropdown List");
  // The drop-down is 80 high and centred at y = 1500, so its bottom edge is at 1460 and the four
  // items reach down to 1140.
  EXPECT_NEAR(WorldRect(list).YMax(), 1460, 0.01) << "hangs from the drop-down's bottom edge";
  EXPECT_NEAR(WorldRect(list).height, 320, 0.01) << "four items of 80";
  // The slash in "March/April" has to be replaced in the object's name, or the path lookup would
  // take it for two levels.
  ASSERT_NE(ListItem("March-April"), nullptr) << "items are named after their texts";
  Frames(1);

  Tap(CenterOf(ListItem("February")));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(heard, (std::vector<int>{2}));
  EXPECT_EQ(caption->GetText(), "February");
  EXPECT_EQ(SceneManager::Find("Dropdown List"), nullptr) << "the list is gone after the frame";
  EXPECT_EQ(SceneManager::Find("Dropdown Blocker"), nullptr);

  // Tapping the chosen item again closes the list and changes nothing.
  Tap({540, 1500});
  Frames(1);
  Tap(CenterOf(ListItem("February")));
  EXPECT_FALSE(dropdown->IsExpanded());
  // The value was already 2, so the second pick is no change and the record keeps its single
  // entry.
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST_F(DropdownTest, ATapOutsideClosesTheListWithoutAChoice) {
  dropdown->AddOptions({"Year", "2024", "2023"});
  // The recorder box sits well below the open list and would write to the journal if the tap
  // reached it.
  MakeBox("Behind", dropdown->Owner()->Parent(), {200, 300}, {100, 100})->AddComponent<PointerRecorder>();
  Tap({540, 1500});
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap({200, 300});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(Journal().empty()) << "the closing tap does not reach what is behind";
}

TEST_F(DropdownTest, ALongListScrollsAndOpensAtTheChosenItem) {
  std::vector<std::string> years;
  // Runs from 2024 down to 1925, a hundred entries, so index 50 is 1974. At 80 each they would
  // need 8000 units, far more than the 600 the list may take.
  for (int y = 2024; y > 1924; --y) years.push_back(std::to_string(y));
  dropdown->AddOptions(years);
  dropdown->SetValueWithoutNotify(50);  // 1974
  dropdown->Show();
  Frames(1);
  GameObject* list = dropdown->ListObject();
  Rect view = WorldRect(list);
  EXPECT_NEAR(view.height, 600, 0.01) << "capped at the longest list";
  Rect chosen = WorldRect(ListItem("1974"));
  // The chosen item must lie wholly inside the list's rectangle; a list opened at its top would
  // have it thousands of units lower.
  EXPECT_GE(chosen.y, view.y);
  EXPECT_LE(chosen.YMax(), view.YMax());

  // Dragging scrolls instead of choosing.
  float before = WorldRect(ListItem("1974")).y;
  Drag(view.Center(), {0, 200}, 10);
  // Content follows the finger upwards. Asking for more than 100 of the 200 dragged avoids tying
  // the test to the exact distance scrolled.
  EXPECT_GT(WorldRect(ListItem("1974")).y, before + 100);
  EXPECT_TRUE(dropdown->IsExpanded());
  EXPECT_TRUE(heard.empty());
}

TEST_F(DropdownTest, ANonInteractableDropdownStaysClosedAndADestroyedOneTakesItsListAlong) {
  dropdown->AddOptions({"Day", "1", "2"});
  dropdown->SetInteractable(false);
  Tap({540, 1500});
  EXPECT_FALSE(dropdown->IsExpanded());

  dropdown->SetInteractable(true);
  Tap({540, 1500});
  ASSERT_TRUE(dropdown->IsExpanded());
  // The dropdown and caption pointers dangle from here on, so the remaining checks go through the
  // scene by name.
  GameObject::DestroyImmediate(dropdown->Owner());
  Frames(1);
  EXPECT_EQ(SceneManager::Find("Dropdown List"), nullptr);
  EXPECT_EQ(SceneManager::Find("Dropdown Blocker"), nullptr);
}

}  // namespace
