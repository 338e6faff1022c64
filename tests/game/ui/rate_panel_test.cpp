#include "game/ui/RatePanel.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/ui/ShrinkButton.h"

using game::PanelManager;
using game::XMLData;

namespace {

constexpr const char* STORE = "https://play.example/store/apps/details?id=dazzle.dressup";

class RatePanelTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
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
    XMLData::Unload();
    return XMLData::OpenedRate();
  }
};

TEST_F(RatePanelTest, YesRecordsSavesOpensTheStoreAndClosesEvenWhenTheStoreWillNotOpen) {
  for (bool works : {true, false}) {
    SCOPED_TRACE(works ? "store opens" : "store fails to open");
    XMLData::SetOpenedRate(false);
    ASSERT_TRUE(XMLData::Save());
    openerWorks = works;
    opened.clear();
    OpenAndSettle("Rate");
    Press("Yes");
    EXPECT_EQ(opened, (std::vector<std::string>{STORE}));
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), 0);
    EXPECT_TRUE(SavedOpenedRate());
  }
}

TEST_F(RatePanelTest, NoStoresNothingSoTheReminderMayComeAgain) {
  ASSERT_FALSE(XMLData::OpenedRate());
  ASSERT_TRUE(XMLData::Save());
  OpenAndSettle("Rate");
  Press("No");
  Frames(30);
  EXPECT_EQ(PanelManager::Count(), 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(SavedOpenedRate());
}

}  // namespace
