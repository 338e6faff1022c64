/*
 * Checks what the two answers of the rating prompt leave behind: the address handed to the opener,
 * the OpenedRate flag on disk and the number of open panels. Yes leads first to the grown-ups'
 * check, and the address is opened and the flag recorded only after a right answer. No closes the
 * prompt, while a wrong answer to the check returns to it, and both leave the flag as it was.
 */
#include "game/ui/RatePanel.h"

#include <gtest/gtest.h>

#include "PrivacyFixture.h"
#include "game/ui/ShrinkButton.h"

using game::PanelManager;
using game::XMLData;

namespace {

constexpr const char* STORE = "https://play.example/store/apps/details?id=dazzle.dressup";

class RatePanelTest : public PrivacyFixture {
 protected:
  void SetUp() override {
    PrivacyFixture::SetUp();
    AddTemplate("Rate", std::string(R"(<Template><Object name="Rate"><CanvasGroup/>
      <RatePanel group="Rate" background="Rate/Backdrop" yes="Rate/Card/Yes" no="Rate/Card/No" storeAddress=")") +
                            STORE + R"("/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Card">
        <Object name="Yes"><Image/><ShrinkButton/></Object>
        <Object name="No"><Image/><ShrinkButton/></Object>
      </Object></Object></Template>)");
    Boot();
  }
  void Press(const char* _button) { InLive<game::ShrinkButton>(std::string("Card/") + _button)->Press(); }
  // OpenedRate as the file on disk has it.
  bool SavedOpenedRate() {
    // Unloading drops the copy in memory, so the getter has to read the file; a flag that was set
    // but not saved comes back as its old value.
    XMLData::Unload();
    return XMLData::OpenedRate();
  }
};

TEST_F(RatePanelTest, YesPastTheGrownUpsCheckRecordsSavesOpensTheStoreAndClosesEvenWhenTheStoreWillNotOpen) {
  for (bool works : {true, false}) {
    SCOPED_TRACE(works ? "store opens" : "store fails to open");
    // The first round leaves the flag true on disk, so it is reset and saved or the second round
    // would pass without recording anything.
    XMLData::SetOpenedRate(false);
    ASSERT_TRUE(XMLData::Save());
    // Makes the fixture's opener succeed or fail. Either way it notes the address it was asked
    // for, which is why the same list is expected in both rounds.
    openerWorks = works;
    opened.clear();
    OpenAndSettle("Rate");
    Press("Yes");
    Frames(30);
    ASSERT_EQ(LiveName(), "For Grown-Ups");
    EXPECT_TRUE(opened.empty()) << "the store waits for the grown-ups' check";
    TapDigits(AskedDigits());
    Frames(30);
    EXPECT_EQ(opened, (std::vector<std::string>{STORE}));
    // The extra frames leave time for the prompt to close after the store was asked for.
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), 0);
    EXPECT_TRUE(SavedOpenedRate());
  }
}

TEST_F(RatePanelTest, NoStoresNothingSoTheReminderMayComeAgain) {
  ASSERT_FALSE(XMLData::OpenedRate());
  // Gives the later read a file with the flag off, so it reflects what is stored.
  ASSERT_TRUE(XMLData::Save());
  OpenAndSettle("Rate");
  Press("No");
  Frames(30);
  EXPECT_EQ(PanelManager::Count(), 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(SavedOpenedRate());
}

TEST_F(RatePanelTest, AWrongAnswerToTheGrownUpsCheckOpensNothingRecordsNothingAndShowsThePromptAgain) {
  ASSERT_TRUE(XMLData::Save());
  OpenAndSettle("Rate");
  Press("Yes");
  Frames(30);
  ASSERT_EQ(LiveName(), "For Grown-Ups");
  // The digits are derived from the question shown, so they are wrong whatever it asks.
  TapDigits(WrongDigits(AskedDigits()));
  Frames(30);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(LiveName(), "Rate") << "the prompt is back, its no button still there";
  // One panel, not two: the check itself has gone.
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_FALSE(SavedOpenedRate());
}

}  // namespace
