// The privacy settings, the privacy policy and the withdraw panel, and the withdraw button of the pause
// panel that leads to it.
#include <gtest/gtest.h>

#include "PrivacyFixture.h"
#include "game/ui/GrownUpsLink.h"
#include "game/ui/PrivacyPolicyPanel.h"
#include "game/ui/PrivacySettingsPanel.h"
#include "game/ui/WithdrawPanel.h"

using game::PanelManager;
using game::PrivacyPolicyPanel;
using game::XMLData;

namespace {

// Registers small templates of the panels under test, with just the objects their attributes point
// to. The paths in those attributes start at the template's root, while the helpers that look up
// live objects take paths below it, such as "Card/Yes".
class PrivacyPanelsTest : public PrivacyFixture {
 protected:
  void SetUp() override {
    PrivacyFixture::SetUp();
    // Yes is authored as on, so when the saved consent is false the panel itself has to move the
    // selection to No. Both toggles share one group, which is why switching one on turns the other
    // off.
    AddTemplate("Privacy Settings", R"(<Template><Object name="Privacy Settings"><CanvasGroup/>
      <PrivacySettingsPanel group="Privacy Settings" background="Privacy Settings/Backdrop"
                            yesToggle="Privacy Settings/Card/Yes" noToggle="Privacy Settings/Card/No"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Card"><ToggleGroup/>
        <Object name="Yes"><Image/><Toggle group="Privacy Settings/Card" isOn="true"/></Object>
        <Object name="No"><Image/><Toggle group="Privacy Settings/Card"/></Object>
      </Object></Object></Template>)");
    AddTemplate("Withdraw", R"(<Template><Object name="Withdraw"><CanvasGroup/>
      <WithdrawPanel group="Withdraw" background="Withdraw/Backdrop" yes="Withdraw/Yes" no="Withdraw/No"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Yes"><Image/><ShrinkButton/></Object>
      <Object name="No"><Image/><ShrinkButton/></Object></Object></Template>)");
    // This pause panel has only the withdraw button and leaves out the sliders and the link. The
    // button opens the next panel by the name "Withdraw", which has to match the template added
    // above.
    AddTemplate("Pause", R"(<Template><Object name="Pause"><CanvasGroup/>
      <PausePanel group="Pause" background="Pause/Backdrop" withdrawButton="Pause/Withdraw Button"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Withdraw Button"><Image/><ShrinkButton hasPanel="true" panelName="Withdraw"/></Object>
      </Object></Template>)");
    std::string lines;  // longer than the view, so it scrolls
    for (int i = 0; i < 30; ++i) lines += "Line " + std::to_string(i) + "\n";
    // Two addresses of kinds that stay links and two of kinds that do not, with the last one
    // unquoted so that both ways of writing the tag are read. The script link ends the text, which
    // a test relies on when it looks at the last word.
    Write("policy.txt", lines + "<link=\"https://example.org/privacy\">web</link> <link=\"file:///etc/passwd\">file</link> "
                        "<link=\"mailto:privacy@example.org\">mail</link> <link=javascript:alert(1)>script</link>");
    // The panel finds its text by this asset name, so it has to equal the policyAsset attribute in
    // the template below.
    AddAsset("Policy Text", "Text", "policy.txt");
    AddTemplate("Privacy Policy Panel", R"(<Template><Object name="Privacy Policy Panel"><CanvasGroup/>
      <PrivacyPolicyPanel group="Privacy Policy Panel" background="Privacy Policy Panel/Backdrop"
                          policy="Privacy Policy Panel/Policy" policyAsset="Policy Text"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Policy"><RectTransform sizeDelta="600 300"/><Image/><RectMask/>
        <ScrollViewFix content="Privacy Policy Panel/Policy/Content" horizontal="false"/>
        <Object name="Content"><RectTransform anchorMin="0 1" anchorMax="1 1" pivot="0.5 1" sizeDelta="0 2000"/>
          <Text text="" fontSize="40"/><GrownUpsLink/></Object>
      </Object></Object></Template>)");
    Boot();
  }
  // The file on disk, as the next start reads it.
  std::string SavedFile() { return ReadFile(data / "data"); }
  static engine::Toggle* ToggleNamed(const char* _name) { return InLive<engine::Toggle>(std::string("Card/") + _name); }
};

TEST_F(PrivacyPanelsTest, SettingsShowTheSavedConsentWithoutSavingAndEachSwitchSavesOnce) {
  for (bool consent : {true, false}) {
    SCOPED_TRACE(consent ? "consent given" : "consent refused");
    XMLData::SetAdConsent(consent);
    ASSERT_TRUE(XMLData::Save());
    // With the file removed, its mere existence later proves a write, even one that would have
    // written the same content.
    std::filesystem::remove(data / "data");
    OpenAndSettle("Privacy Settings");
    EXPECT_EQ(ToggleNamed("Yes")->IsOn(), consent);
    EXPECT_EQ(ToggleNamed("No")->IsOn(), !consent);
    EXPECT_FALSE(std::filesystem::exists(data / "data")) << "opening saves nothing";
    // One switch changes two toggles: the one set here goes on and the group turns the other off.
    // Only the first may save.
    ToggleNamed(consent ? "No" : "Yes")->SetIsOn(true);
    EXPECT_EQ(XMLData::AdConsent(), !consent);
    // The file must exist before its text is searched, so this check stops the test when it does
    // not.
    ASSERT_TRUE(std::filesystem::exists(data / "data")) << "the switch saved";
    EXPECT_NE(SavedFile().find(std::string("AdConsent=\"") + (consent ? "false" : "true") + "\""), std::string::npos);
    // Removing the file again after the expected save means that a second save, now or in the next
    // two frames, would bring it back.
    std::filesystem::remove(data / "data");
    Frames(2);
    EXPECT_FALSE(std::filesystem::exists(data / "data")) << "once: the toggle turning off writes nothing";
    auto pop = PanelManager::PopPanel();
    Frames(30);
  }
}

TEST_F(PrivacyPanelsTest, WithdrawRefusesConsentAndThePauseButtonIsDisabledTheNextTime) {
  XMLData::SetAdConsent(true);
  // The starting consent is put on disk as true, so the false read at the end can only come from
  // the withdrawal.
  ASSERT_TRUE(XMLData::Save());
  OpenAndSettle("Pause");
  ASSERT_TRUE(InLive<game::ShrinkButton>("Withdraw Button")->Interactable());
  PressIn("Withdraw Button");
  // The frames let the withdraw panel finish opening before its own button is pressed.
  Frames(30);
  ASSERT_EQ(LiveName(), "Withdraw");
  PressIn("Yes");
  Frames(30);
  EXPECT_FALSE(XMLData::AdConsent());
  ASSERT_EQ(LiveName(), "Pause") << "withdrawing goes back";
  // The pause panel was open underneath the whole time, so its button has to follow the change
  // without being opened anew.
  EXPECT_FALSE(InLive<game::ShrinkButton>("Withdraw Button")->Interactable());
  auto pop = PanelManager::PopPanel();
  Frames(30);
  // Unloading forces the next read to come from the file, and the panel opened afterwards starts
  // from that value instead of from what was left in memory.
  XMLData::Unload();
  EXPECT_FALSE(XMLData::AdConsent()) << "saved";
  OpenAndSettle("Pause");
  EXPECT_FALSE(InLive<game::ShrinkButton>("Withdraw Button")->Interactable());
}

TEST_F(PrivacyPanelsTest, NoOnTheWithdrawPanelKeepsConsent) {
  XMLData::SetAdConsent(true);
  OpenAndSettle("Withdraw");
  PressIn("No");
  Frames(30);
  // The withdraw panel was opened alone, so closing it leaves no panel at all.
  EXPECT_EQ(PanelManager::Count(), 0);
  EXPECT_TRUE(XMLData::AdConsent());
}

// The panel filters the policy text as it opens. A refused link loses its tags but keeps its
// words, and each one is logged.
TEST_F(PrivacyPanelsTest, ThePolicyKeepsWebAndMailLinksAndShowsAnyOtherAsPlainText) {
  engine::LogCapture log;
  OpenAndSettle("Privacy Policy Panel");
  std::string shown = TextAt("Policy/Content");
  EXPECT_NE(shown.find("<link=\"https://example.org/privacy\">web</link>"), std::string::npos) << shown;
  EXPECT_NE(shown.find("<link=\"mailto:privacy@example.org\">mail</link>"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("file://"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("javascript"), std::string::npos) << shown;
  // The spaces matter: they are the ones around the link in the source text, so the word is found
  // without any tag next to it.
  EXPECT_NE(shown.find(" file "), std::string::npos) << "the words stay";
  EXPECT_TRUE(shown.ends_with("script")) << shown;
  // One line for the file address and one for the script address; the two links that stay add
  // none.
  EXPECT_EQ(log.Count("is not a web or mail address"), 2);
  // The content is authored 2000 high in a view of 300. A height above 300 shows that there is
  // something to scroll.
  EXPECT_GT(InLive<engine::RectTransform>("Policy/Content")->SizeDelta().y, 300) << "as tall as the text";
  auto* view = InLive<engine::ScrollView>("Policy");
  // A normalised position of 1 is the top and 0 the bottom.
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-3) << "from the top";
}

// The filter is a static function from text to text, so it needs no fixture, panel or frames.
TEST(PrivacyPolicyLinks, OnlyHttpHttpsAndMailtoStayLinks) {
  // Each row is the input and the expected result. The rows cover an upper-case scheme, an
  // unquoted address, a refused link next to a kept one, an empty address, which counts as
  // refused, and a refused tag without its closing tag, where only the opening tag has to go.
  const std::pair<const char*, const char*> rows[] = {
      {"<link=\"https://a.example\">a</link>", "<link=\"https://a.example\">a</link>"},
      {"<link=\"HTTP://a.example\">a</link>", "<link=\"HTTP://a.example\">a</link>"},
      {"<link=mailto:x@a.example>x</link>", "<link=mailto:x@a.example>x</link>"},
      {"<link=\"ftp://a.example\">a</link>", "a"},
      {"<link=\"intent://a\">a</link> and <link=\"https://b.example\">b</link>", "a and <link=\"https://b.example\">b</link>"},
      {"<link=\"\">empty</link>", "empty"},
      {"<link=\"tel:123\">unclosed", "unclosed"},
      {"no links at all", "no links at all"},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(PrivacyPolicyPanel::KeepOpenableLinks(in), out) << in;
}

TEST_F(PrivacyPanelsTest, APolicyLinkOpensOnlyPastTheGrownUpsCheck) {
  OpenAndSettle("Privacy Policy Panel");
  auto* label = InLive<engine::Text>("Policy/Content");
  engine::Vector2 at{};
  bool found = false;
  // Finds a point on the first link, the way a finger would.
  engine::Rect r = label->Transform()->GetRect();
  // The scan runs from the top down in steps of 4 and across in steps of 8, fine enough to land on
  // text of size 40. The found flag ends both loops, so the first hit is the one used.
  for (float y = r.YMax(); y > r.y && !found; y -= 4)
    for (float x = r.x; x < r.x + r.width && !found; x += 8) {
      // FindLink takes a screen point, so each point of the label's own rectangle is converted
      // first.
      engine::Vector2 screen = label->Transform()->LocalToScreen({x, y});
      if (label->FindLink(screen) == "https://example.org/privacy") {
        at = screen;
        found = true;
      }
    }
  // Without a point on the link the click below would miss, and the test would fail for a
  // misleading reason.
  ASSERT_TRUE(found);
  engine::PointerEventData e;
  // Press and release share one point, as in a tap that does not move.
  e.PressPosition = at;
  e.Position = at;
  // The handler is called directly, so this test covers what a click on the link does and not how
  // input finds the label.
  label->Owner()->GetComponent<game::GrownUpsLink>()->OnPointerClick(e);
  Frames(30);
  ASSERT_EQ(LiveName(), "For Grown-Ups");
  EXPECT_TRUE(opened.empty());
  TapDigits(AskedDigits());
  Frames(30);
  // The address arrives exactly as the tag has it, and the policy is the live panel again once the
  // check has been answered.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
  EXPECT_EQ(LiveName(), "Privacy Policy Panel");
}

}  // namespace
