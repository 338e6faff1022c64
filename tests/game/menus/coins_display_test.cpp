/*
 * Checks how wide a coin display becomes on screens of different widths and what it shows in place
 * of a number. Display() builds a small tree from XML whose CoinsDisplay points at its amount, add
 * button and unlimited sign by path, and the tests let a frame run before they measure it. The
 * screen size set through CameraManager is shared static state, so TearDown puts the design size
 * back.
 */
#include "game/menus/CoinsDisplay.h"

#include <gtest/gtest.h>

#include "../ui/ControlFixture.h"
#include "game/core/CameraManager.h"
#include "game/menus/CoinComponents.h"

namespace {

class CoinsDisplayTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    game::RegisterCoinComponents();
  }
  void TearDown() override {
    game::CameraManager::FitScreen(1080, 1920, {0, 0, 1080, 1920}, {1080, 1920});
    ControlFixture::TearDown();
  }
  // A display as the scenes place it, with the unlimited sign still hidden as authored.
  engine::GameObject* Display(const std::string& _rect, const std::string& _desiredWidth) {
    // An empty width leaves the attribute out altogether, so the component's own default of 200
    // applies.
    std::string desired = _desiredWidth.empty() ? "" : " desiredWidth=\"" + _desiredWidth + "\"";
    return Build("<Object name=\"Coins\"><RectTransform " + _rect + "/>"
                 "<CoinsDisplay" + desired + " amount=\"Canvas/Coins/Amount\" add=\"Canvas/Coins/Add\""
                 " infinite=\"Canvas/Coins/Infinite\"/>"
                 "<Object name=\"Amount\"><Text text=\"1000\" color=\"#FFEE88FF\"/></Object>"
                 "<Object name=\"Add\"><Image/><Button/></Object>"
                 "<Object name=\"Infinite\" active=\"false\"><Image/></Object></Object>")
        ->Find("Coins");
  }
};

TEST_F(CoinsDisplayTest, WidthIsTheDesiredOneOrWhatTheUsableScreenLeaves) {
  struct Case {
    int ScreenWidth;       // on a 1920 high screen; the design is 1080 x 1920
    const char* Desired;   // "" keeps the default of 200
    const char* Rect;
    float Width;
  };
  const char* fixed = "anchorMin=\"1 1\" anchorMax=\"1 1\" sizeDelta=\"240 96\"";
  const char* stretched = "anchorMin=\"0 1\" anchorMax=\"0.5 1\" sizeDelta=\"0 96\"";
  // The expected widths follow min(desired, screen width - 280), floored at 0: 400 leaves 120,
  // 1000 leaves 720 of a desired 900, and 250 would give -30, hence 0. The stretched cases show
  // that the anchors don't decide: half of 400 is 200, yet 120 is expected.
  for (Case c : {Case{400, "", fixed, 120}, Case{1000, "", fixed, 200}, Case{1440, "", fixed, 200},
                 Case{1000, "900", fixed, 720}, Case{400, "", stretched, 120}, Case{1000, "150", stretched, 150},
                 Case{250, "", fixed, 0}}) {
    SCOPED_TRACE(std::to_string(c.ScreenWidth) + " wide, desired '" + c.Desired + "', " + c.Rect);
    game::CameraManager::FitScreen(c.ScreenWidth, 1920, {0, 0, float(c.ScreenWidth), 1920}, {1080, 1920});
    engine::GameObject* coins = Display(c.Rect, c.Desired);
    Frames(1);
    EXPECT_NEAR(coins->Transform()->Size().x, c.Width, 1e-3);
    EXPECT_NEAR(coins->Transform()->Size().y, 96, 1e-3) << "the height is unchanged";
    // The parent goes with the display, so the next case's Canvas/Coins paths meet a single tree.
    engine::GameObject::DestroyImmediate(coins->Parent());
  }
}

TEST_F(CoinsDisplayTest, ShowsTheUnlimitedSignInsteadOfANumberAndNoAddButton) {
  engine::GameObject* coins = Display("sizeDelta=\"240 96\"", "");
  Frames(1);
  EXPECT_TRUE(coins->Find("Infinite")->ActiveSelf());
  EXPECT_FALSE(coins->Find("Add")->ActiveSelf());
  auto* amount = coins->Find("Amount")->GetComponent<engine::Text>();
  EXPECT_EQ(amount->GetColor().a, 0.f) << "fully transparent";
  EXPECT_NEAR(amount->GetColor().r, 1.f, 1e-3) << "only the alpha changes";
  EXPECT_EQ(amount->GetText(), "1000") << "the text stays as authored";
}

}  // namespace
