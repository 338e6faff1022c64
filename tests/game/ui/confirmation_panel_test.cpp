/*
 * Checks that a yes in the confirmation dialog acts only after the dialog has gone. Question
 * builds a record whose OnConfirm notes the state of the panels at the moment it runs; a test
 * opens the panel with it, presses a button and steps counted frames, so that moment can be
 * placed. Over another panel the action waits until that one is rebuilt and faded in; on an empty
 * stack it waits for the fade out alone. The first press decides and later ones change nothing.
 */
#include "game/ui/ConfirmationPanel.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/render/CanvasGroup.h"
#include "game/ui/ConfirmationPanelData.h"
#include "game/ui/ShrinkButton.h"

using game::ConfirmationPanelData;
using game::PanelManager;

namespace {

class ConfirmationPanelTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Paths in the attributes start at the root object's own name, while TextAt and InLive take
    // theirs from inside the panel, as in Card/Text.
    AddTemplate("Confirmation", R"(<Template><Object name="Confirmation"><CanvasGroup/>
      <ConfirmationPanel group="Confirmation" background="Confirmation/Backdrop" yes="Confirmation/Card/Yes"
                         no="Confirmation/Card/No" text="Confirmation/Card/Text"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Card">
        <Object name="Text"><Text text="Authored question"/></Object>
        <Object name="Yes"><Image/><ShrinkButton/></Object>
        <Object name="No"><Image/><ShrinkButton/></Object>
      </Object></Object></Template>)");
    // Has no buttons: it is there to lie underneath and come back.
    AddTemplate("Album Menu", R"(<Template><Object name="Album Menu"><CanvasGroup/>
      <FullscreenPanel group="Album Menu" background="Album Menu/Backdrop"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object></Object></Template>)");
    Boot();
  }
  // What the world looked like when OnConfirm ran.
  struct Seen {
    int Calls = 0;
    // -1 marks what was not recorded; LiveAlpha also gets it when no panel is live.
    int Frame = -1;
    int Count = -1;
    std::string Live;
    float LiveAlpha = -1;
  };
  // The callback keeps a reference to _seen, so the Seen has to outlive the open panel.
  std::shared_ptr<ConfirmationPanelData> Question(Seen& _seen) {
    auto record = std::make_shared<ConfirmationPanelData>();
    record->Message = "Delete this photo?";
    record->OnConfirm = [this, &_seen] {
      ++_seen.Calls;
      _seen.Frame = frame;
      _seen.Count = PanelManager::Count();
      _seen.Live = LiveName();
      _seen.LiveAlpha = Live() ? Live()->Owner()->GetComponent<engine::CanvasGroup>()->Alpha() : -1;
    };
    return record;
  }
  void Press(const char* _button) { InLive<game::ShrinkButton>(std::string("Card/") + _button)->Press(); }
  void Step(int _frames) {
    // The counter goes up after a frame has run, so an action in the first stepped frame records
    // 0. Frames spent in OpenAndSettle are not counted.
    for (int i = 0; i < _frames; ++i, ++frame) Frames(1);
  }
  int frame = 0;
};

TEST_F(ConfirmationPanelTest, YesRunsOnConfirmOnlyOnceThePanelHasGoneAndTheOneBelowIsBack) {
  OpenAndSettle("Album Menu");
  Seen seen;
  OpenAndSettle("Confirmation", Question(seen));
  EXPECT_EQ(TextAt("Card/Text"), "Delete this photo?");
  Press("Yes");
  Press("Yes");  // a second tap before it has gone
  Step(23);      // fade out and the lower panel's fade in: 0.4 s
  EXPECT_EQ(seen.Calls, 0) << "not while the panels move";
  Step(10);
  EXPECT_EQ(seen.Calls, 1);
  // The 23 frames stepped first were numbered 0 to 22, so 23 is the earliest that may appear here.
  EXPECT_GE(seen.Frame, 23);
  EXPECT_EQ(seen.Count, 1);
  EXPECT_EQ(seen.Live, "Album Menu") << "the panel below is rebuilt first";
  EXPECT_GT(seen.LiveAlpha, 0.95f) << "and has faded in (its fade ends with its wait, a step short of the tween)";
  EXPECT_EQ(PanelManager::Count(), 1) << "one tap, one panel closed";
}

TEST_F(ConfirmationPanelTest, YesOnAnEmptyStackRunsAfterTheFadeOut) {
  Seen seen;
  OpenAndSettle("Confirmation", Question(seen));
  Press("Yes");
  // With no lower panel to fade in the wait is shorter: not over after 10 frames, over by 20.
  Step(10);
  EXPECT_EQ(seen.Calls, 0);
  Step(10);
  EXPECT_EQ(seen.Calls, 1);
  EXPECT_EQ(seen.Count, 0);
}

TEST_F(ConfirmationPanelTest, NoClosesWithoutConfirming) {
  OpenAndSettle("Album Menu");
  Seen seen;
  OpenAndSettle("Confirmation", Question(seen));
  Press("No");
  Press("Yes");  // too late: the answer is given
  Step(60);
  EXPECT_EQ(seen.Calls, 0);
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_EQ(LiveName(), "Album Menu");
}

TEST_F(ConfirmationPanelTest, WrongRecordLogsAndBothButtonsStillClose) {
  for (const char* button : {"Yes", "No"}) {
    SCOPED_TRACE(button);
    engine::LogCapture log;
    OpenAndSettle("Confirmation");
    EXPECT_EQ(log.Count("ConfirmationPanel requires ConfirmationPanelData data"), 1);
    // Without a record there is no message to put in, so the template's text stays.
    EXPECT_EQ(TextAt("Card/Text"), "Authored question");
    Press(button);
    Step(30);
    EXPECT_EQ(PanelManager::Count(), 0);
  }
}

}  // namespace
