/*
 * Opens message panels with and without a header label and checks the texts they show, how Ok
 * closes them and what lies beneath afterwards. Texts come from a MessagePanelData record passed
 * at opening, while the template carries authored texts that show whether the record was applied.
 * Closing goes through the card's own button, followed by enough frames for the fade to end before
 * the stack is read.
 */
#include "game/ui/MessagePanel.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/ui/MessagePanelData.h"
#include "game/ui/ShrinkButton.h"

using game::MessagePanelData;
using game::PanelManager;

namespace {

// The same card with and without a header line.
std::string MessageTemplate(const std::string& _name, bool _withHeader) {
  // Without a header both the attribute and the label object are left out, so the panel is given
  // no header path at all rather than one that leads nowhere.
  std::string header = _withHeader ? " header=\"" + _name + "/Card/Header\"" : "";
  return "<Template><Object name=\"" + _name + "\"><CanvasGroup/>"
         "<MessagePanel group=\"" + _name + "\" background=\"" + _name + "/Backdrop\" ok=\"" + _name + "/Card/Ok\"" +
         header + " text=\"" + _name + "/Card/Text\"/>"
         "<Object name=\"Backdrop\"><CanvasGroup/><Image/></Object>"
         "<Object name=\"Card\">" +
         (_withHeader ? "<Object name=\"Header\"><Text text=\"Authored header\"/></Object>" : "") +
         "<Object name=\"Text\"><Text text=\"Authored text\"/></Object>"
         "<Object name=\"Ok\"><Image/><ShrinkButton/></Object></Object></Object></Template>";
}

class MessagePanelTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    AddTemplate("Message", MessageTemplate("Message", true));
    AddTemplate("Headless", MessageTemplate("Headless", false));
    Boot();
  }
  void PressOk() { InLive<game::ShrinkButton>("Card/Ok")->Press(); }
};

TEST_F(MessagePanelTest, ShowsTheRecordAndOkCloses) {
  struct Case {
    const char* Template;
    const char* Header;
    const char* HeaderShown;  // nullptr: the template has no header label
  };
  // An empty header must still overwrite the authored one, and a header meant for a template
  // without the label must be ignored. Each case ends with an empty stack, so the next one starts
  // fresh.
  for (Case c : {Case{"Message", "Oops", "Oops"}, Case{"Message", "", ""}, Case{"Headless", "", nullptr},
                 Case{"Headless", "Ignored", nullptr}}) {
    SCOPED_TRACE(std::string(c.Template) + " / '" + c.Header + "'");
    auto record = std::make_shared<MessagePanelData>();
    record->Header = c.Header;
    record->Message = "Select a year";
    ASSERT_NE(OpenAndSettle(c.Template, record), nullptr);
    EXPECT_EQ(TextAt("Card/Text"), "Select a year");
    if (c.HeaderShown)
      EXPECT_EQ(TextAt("Card/Header"), c.HeaderShown);
    else
      EXPECT_EQ(Live()->Owner()->Find("Card/Header"), nullptr);
    PressOk();
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), 0);
    EXPECT_EQ(Live(), nullptr);
  }
}

TEST_F(MessagePanelTest, WrongRecordLogsTheExpectedRecordAndKeepsTheAuthoredTexts) {
  // Must exist before the panel opens, because the message is logged during the opening.
  engine::LogCapture log;
  ASSERT_NE(OpenAndSettle("Message"), nullptr) << "opened with a plain record";
  EXPECT_EQ(log.Count("MessagePanel requires MessagePanelData data"), 1);
  EXPECT_EQ(TextAt("Card/Header"), "Authored header");
  EXPECT_EQ(TextAt("Card/Text"), "Authored text");
  // Still dismissible without a back key.
  PressOk();
  Frames(30);
  EXPECT_EQ(PanelManager::Count(), 0);
}

TEST_F(MessagePanelTest, TheLowerPanelComesBackWhenTheMessageIsDismissed) {
  auto first = std::make_shared<MessagePanelData>();
  first->Message = "first";
  OpenAndSettle("Message", first);
  auto second = std::make_shared<MessagePanelData>();
  second->Message = "second";
  // The first message is covered by a different template, so LiveName can tell which of the two is
  // on screen.
  auto t = Open("Headless", second);
  // The wait spans two fades: the lower panel's content goes out before the new panel comes in.
  Frames(40);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(LiveName(), "Headless");
  PressOk();
  Frames(40);
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_EQ(LiveName(), "Message");
  EXPECT_EQ(TextAt("Card/Text"), "first") << "rebuilt from its own record";
}

}  // namespace
