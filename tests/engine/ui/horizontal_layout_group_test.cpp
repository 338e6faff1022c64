/*
 * Checks where HorizontalLayoutGroup puts its children and how wide it reports itself to be, with
 * one test for the vertical counterpart. The fixture builds a row with three items, and each test
 * changes a setting, runs a frame so that layout happens, and compares the strings from Placed.
 * Those strings measure from the row's upper-left corner with y going down, which makes padding
 * and spacing readable straight from the numbers.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A row 800x100 whose lower-left corner is at (100, 1000), with children 100, 200 and 100 wide, 50 high.
class HorizontalLayoutGroupTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* canvas = MakeCanvas("Canvas");
    row = MakeRect("Row", canvas, {500, 1050}, {800, 100});
    group = row->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. The preferred width is therefore 20 + 10 of padding,
    // 400 of items and two gaps of 15, which makes 460.
    group->SetPadding({20, 10, 5, 5});
    group->SetSpacing(15);
    for (float w : {100.f, 200.f, 100.f}) items.push_back(MakeRect("Item " + std::to_string(items.size()), row, {0, 0}, {w, 50}));
  }
  // Each item's rectangle relative to the row's upper-left corner (x right, y down), as "x,y wxh".
  std::vector<std::string> Placed() {
    std::vector<std::string> out;
    for (GameObject* o : items) {
      if (!o->ActiveInHierarchy()) continue;
      Rect r = WorldRect(o);
      char buf[64];
      // The corner is fixed at world (100, 1100), so this only works for a row standing at the
      // fixture's place. Rounding to whole units hides the thirds that come from sharing space.
      std::snprintf(buf, sizeof buf, "%.0f,%.0f %.0fx%.0f", r.x - 100, 1100 - r.YMax(), r.width, r.height);
      out.push_back(buf);
    }
    return out;
  }
  GameObject* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  std::vector<GameObject*> items;
};

using Placement = std::vector<std::string>;

// Upper left starts at 20, then 20 + 100 + 15 = 135 and 135 + 200 + 15 = 350. Lower right moves
// everything by the full 340 to spare, and down by the 40 left in the padded height of 90.
TEST_F(HorizontalLayoutGroupTest, SpacingPaddingAndAlignmentPlaceChildrenThatKeepTheirSize) {
  struct Case {
    ChildAlignment Align;
    Placement Expected;
  } cases[] = {
      {ChildAlignment::UpperLeft, {"20,5 100x50", "135,5 200x50", "350,5 100x50"}},
      // 460 wide in all: 340 to spare, half of it before the row; vertically centred in the padding.
      {ChildAlignment::MiddleCenter, {"190,25 100x50", "305,25 200x50", "520,25 100x50"}},
      {ChildAlignment::LowerRight, {"360,45 100x50", "475,45 200x50", "690,45 100x50"}},
  };
  for (const Case& c : cases) {
    group->SetChildAlignment(c.Align);
    Frames(1);
    EXPECT_EQ(Placed(), c.Expected) << EnumNames<ChildAlignment>::Names[int(c.Align)];
  }
  EXPECT_FLOAT_EQ(group->TotalPreferred(0), 460);
  EXPECT_FLOAT_EQ(group->TotalPreferred(1), 60);
}

TEST_F(HorizontalLayoutGroupTest, ControllingChildSizeUsesPreferredSizesAndSharesTheRest) {
  float preferred[] = {100, 200, 100};
  for (size_t i = 0; i < items.size(); ++i) {
    auto* e = items[i]->AddComponent<LayoutElement>();
    e->SetPreferredWidth(preferred[i]);
    // 40 differs from the authored height of 50, so the result shows whether the group really set
    // the size.
    e->SetPreferredHeight(40);
  }
  group->SetChildControlSize(true, true);
  Frames(1);
  EXPECT_EQ(Placed(), (Placement{"20,5 100x40", "135,5 200x40", "350,5 100x40"}));

  // Force-expand shares the 340 spare units equally and fills the height inside the padding.
  group->SetChildForceExpand(true, true);
  Frames(1);
  // Each item gains 113.3 on top of its preferred width. The second starts at 20 + 213.3 + 15 =
  // 248.3 and the third at 576.7, which prints as 577.
  EXPECT_EQ(Placed(), (Placement{"20,5 213x90", "248,5 313x90", "577,5 213x90"}));
}

TEST_F(HorizontalLayoutGroupTest, IgnoredAndInactiveChildrenAreLeftOutAndActivationRelaysOut) {
  items[0]->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  Vector2 ignoredAt = items[0]->Transform()->AnchoredPosition();
  items[2]->SetActive(false);
  Frames(1);
  // The ignored item keeps its centre on the row's lower-left corner, hence -50 and 75. Neither it
  // nor the inactive one takes up a gap, so the 200-wide item starts right at the padding.
  EXPECT_EQ(Placed(), (Placement{"-50,75 100x50", "20,5 200x50"})) << "the ignored one stays where it was";
  EXPECT_EQ(items[0]->Transform()->AnchoredPosition(), ignoredAt);

  items[2]->SetActive(true);
  Frames(1);
  EXPECT_EQ(Placed(), (Placement{"-50,75 100x50", "20,5 200x50", "235,5 100x50"}));
}

// The new child adds its width of 100 and one more gap of 15, taking 460 to 575. The row's own
// size is checked because Placed relies on the row's corner staying put.
TEST_F(HorizontalLayoutGroupTest, AContentSizeFitterGrowsTheRowToItsChildren) {
  auto* fitter = row->AddComponent<ContentSizeFitter>();
  fitter->SetFit(FitMode::PreferredSize, FitMode::Unconstrained);
  Frames(1);
  EXPECT_FLOAT_EQ(row->Transform()->Size().x, 460);
  items.push_back(MakeRect("Item 3", row, {0, 0}, {100, 50}));
  Frames(1);
  EXPECT_FLOAT_EQ(row->Transform()->Size().x, 575);
}

TEST_F(HorizontalLayoutGroupTest, AVerticalGroupStacksFromTheTop) {
  GameObject::DestroyImmediate(row);
  // The items died with the row, so their pointers have to go before Placed walks the list. The
  // column takes the same place and size, which keeps Placed valid.
  items.clear();
  GameObject* canvas = MakeCanvas("Column Canvas");
  row = MakeRect("Column", canvas, {500, 1050}, {800, 100});
  auto* column = row->AddComponent<VerticalLayoutGroup>();
  column->SetPadding({10, 0, 4, 0});
  column->SetSpacing(2);
  for (float w : {100.f, 200.f}) items.push_back(MakeRect("Item " + std::to_string(items.size()), row, {0, 0}, {w, 20}));
  Frames(1);
  // The second item starts below the top padding of 4, the first item's 20 and the spacing of 2,
  // at 26.
  EXPECT_EQ(Placed(), (Placement{"10,4 100x20", "10,26 200x20"}));
}

}  // namespace
