/*
 * Checks the prize wheel from its two pure rules, which prize is nearest and which names are
 * amounts, up to the whole panel in a booted game. The panel tests build their own wheel from a
 * template, fix the clock and open the panel, then start a spin by a tap or directly on the
 * spinner. From there control passes from the spinner's stop to the saved time, to the award panel
 * and back to a fresh wheel. Input stays blocked along that path, so the tests watch the block as
 * closely as the prize.
 */
#include "game/menus/WheelPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../ui/DialogFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/data/DateTime.h"
#include "game/data/TimestampText.h"
#include "game/menus/CoinAwardPanel.h"

using game::DateTime;
using game::GameManager;
using game::PanelManager;
using game::WheelPanel;
using game::XMLData;

namespace {

// ---- the prize under the needle ----

TEST(WheelPrizes, TheNearestPrizeToTheNeedleWinsAndATieGoesToTheEarlierOne) {
  struct Case {
    const char* What;
    std::vector<engine::Vector2> Prizes;
    engine::Vector2 Needle;
    int Won;
  };
  // In the ties both prizes lie 50 across and 50 down from the needle, about 70.7 away, and the
  // lower index wins. In the case decided by a hair 49.99 beats both 50 and 50.01, so a later
  // prize does win when it is strictly nearer. With no prizes the answer is -1, which is not a
  // usable index.
  const std::vector<Case> cases{
      {"one clearly nearest", {{0, -100}, {0, 100}, {100, 0}}, {0, 120}, 1},
      {"a tie between two", {{0, -100}, {-50, 100}, {50, 100}}, {0, 150}, 1},
      {"a tie with the first", {{-50, 100}, {0, -100}, {50, 100}}, {0, 150}, 0},
      {"a later one nearer by a hair", {{-50, 100}, {50.01f, 100}, {49.99f, 100}}, {0, 150}, 2},
      {"a single prize", {{400, 400}}, {0, 0}, 0},
      {"no prize", {}, {0, 0}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(WheelPanel::Nearest(c.Prizes, c.Needle), c.Won) << c.What;
}

TEST(WheelPrizes, APrizeIsNamedByAWholeNonNegativeAmount) {
  struct Case {
    const char* Name;
    std::optional<int> Amount;
  };
  // The whole name has to be digits: a sign, a leading space or trailing words refuse it, and no
  // part of it is used. Zero is an amount, while 99999999999 does not fit an int and gives no
  // amount instead of a wrapped one.
  const std::vector<Case> cases{{"50", 50},          {"0", 0},
                                {"200", 200},        {"Gold", std::nullopt},
                                {"", std::nullopt},  {"50 coins", std::nullopt},
                                {" 50", std::nullopt}, {"-10", std::nullopt},
                                {"+10", std::nullopt}, {"99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(WheelPanel::AmountOf(c.Name), c.Amount) << '"' << c.Name << '"';
}

// ---- the panel ----

// A wheel of six prizes round its centre, clockwise from the top in child order, with the needle above;
// a spin loses 6 degrees a frame in 1 s and so turns about 177 degrees either way: the bottom prize
// ("100") comes to rest under the needle.
std::string WheelTemplate(const std::string& _name, const std::string& _extraPrize = "") {
  std::string prizes;
  const char* names[] = {"10", "20", "50", "100", "25", "200"};
  for (int k = 0; k < 6; ++k) {
    // Sine for x and cosine for y put k = 0 at the top and go clockwise: k = 1 is at about (260,
    // 150), and k = 3, "100", is at (0, -300).
    float a = float(k) * 60 * 3.14159265f / 180;
    prizes += "<Object name=\"" + std::string(names[k]) + "\"><RectTransform anchoredPosition=\"" +
              std::to_string(300 * std::sin(a)) + " " + std::to_string(300 * std::cos(a)) +
              "\" sizeDelta=\"120 80\"/></Object>";
  }
  // Equal speed limits leave only the direction to chance. The turn falls about 3 degrees short of
  // a half turn, which does not change the winner, since prizes are 60 degrees apart and one wins
  // within 30 either side. The page starts inactive so that showing it is left to the panel.
  std::string xml = R"(<Template><Object name="@"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><CanvasGroup/>
    <WheelPanel group="@" background="@/Backdrop" closeButton="@/Page/Close" wheelPanel="@/Page"
                wheel="@/Page/Wheel" spin="@/Page/Spin" needle="@/Page/Needle"/>
    <Object name="Backdrop"><CanvasGroup/><Image/></Object>
    <Object name="Page" active="false"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
      <Object name="Wheel"><RectTransform sizeDelta="800 800"/><Image/>
        <Spinner minReleaseSpeed="6" maxReleaseSpeed="6" spinSpeedLostPerSecond="6"/>)" +
         prizes + _extraPrize + R"(</Object>
      <Object name="Needle"><RectTransform anchoredPosition="0 460" sizeDelta="100 140"/></Object>
      <Object name="Spin"><RectTransform anchoredPosition="0 -700" sizeDelta="300 160"/><Image/><Button/></Object>
      <Object name="Close"><RectTransform anchoredPosition="400 800" sizeDelta="160 160"/><Image/><Button/></Object>
    </Object></Object></Template>)";
  // Puts the name in place of each "@", in the extra prize too. The search resumes at the start of
  // the inserted text, so a name that itself contains "@" would never let the loop end.
  for (size_t at = xml.find('@'); at != std::string::npos; at = xml.find('@', at)) xml.replace(at, 1, _name);
  return xml;
}

// The award that the wheel opens when it stops, cut down to a backdrop and an amount text. It must
// be registered as "Coin Award", the panel name the tests wait for.
constexpr const char* COIN_AWARD = R"(<Template><Object name="Coin Award"><CanvasGroup/>
  <CoinAwardPanel group="Coin Award" background="Coin Award/Backdrop" source="Coin Award/Amount"/>
  <Object name="Backdrop"><CanvasGroup/><Image/></Object>
  <Object name="Amount"><RectTransform sizeDelta="300 100"/><Text text=""/></Object>
</Object></Template>)";

// Boots a game with two wheels, one of them with a prize that has no amount, and gives short ways
// to reach objects in the panel now live.
class WheelPanelTest : public DialogFixture {
 protected:
  // The base comes first, and the templates and the clock are in place before Boot, so that the
  // game starts with both.
  void SetUp() override {
    DialogFixture::SetUp();
    AddTemplate("Wheel", WheelTemplate("Wheel"));
    AddTemplate("Odd Wheel", WheelTemplate("Odd Wheel", R"(<Object name="Gold"><RectTransform/></Object>)"));
    AddTemplate("Coin Award", COIN_AWARD);
    // With the time standing still, the saved stamp can be compared exactly.
    DateTime::SetNowSource([] { return *DateTime::FromParts(2026, 5, 17, 10, 30, 0); });
    Boot();
  }
  // The clock source is static and would outlast this test, so the fixed time is taken away before
  // the base cleans up.
  void TearDown() override {
    DateTime::SetNowSource(nullptr);
    DialogFixture::TearDown();
  }

  // True only while keys and clicks are both held; false means that at least one of them is free.
  static bool Blocked() { return GameManager::BlockKeys && GameManager::ClicksBlocked(); }
  // The path starts at the live panel's root. A panel must be live and the path must exist, as
  // neither is checked.
  static engine::Vector2 CentreOf(const std::string& _path) {
    engine::GameObject* o = Live()->Owner()->Find(_path);
    return engine::Screen::WorldToScreen(o->Transform()->WorldPosition());
  }
  // Only feeds the press and the release; they take effect when a frame runs, so callers follow
  // with Frames.
  static void Tap(const std::string& _path) {
    engine::Vector2 at = CentreOf(_path);
    engine::Input::FeedPointerDown(1, at);
    engine::Input::FeedPointerUp(1, at);
  }
  // Null when no panel is live or when the live one, such as the award, is not a wheel.
  static WheelPanel* LiveWheel() { return Live() ? Live()->Owner()->GetComponent<WheelPanel>() : nullptr; }
  static engine::Button* ButtonAt(const std::string& _path) { return InLive<engine::Button>(_path); }
  std::string SaveFile() const { return ReadFile(data / "data"); }
};

TEST_F(WheelPanelTest, TheWheelsChildrenArePrizesInChildOrderAndThePageIsShown) {
  OpenAndSettle("Wheel");
  WheelPanel* wheel = LiveWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(Live()->Owner()->Find("Page")->ActiveSelf());
  std::vector<int> amounts;
  // The order matters because a prize is chosen by its index in this list.
  for (const WheelPanel::Prize& p : wheel->Rewards()) amounts.push_back(p.Amount);
  EXPECT_EQ(amounts, (std::vector<int>{10, 20, 50, 100, 25, 200}));
}

TEST_F(WheelPanelTest, APrizeNotNamedByAnAmountIsNamedInAnErrorAndLeftOut) {
  // Opened before the panel, because the prizes are read and the error is logged while it opens.
  engine::LogCapture log;
  OpenAndSettle("Odd Wheel");
  EXPECT_TRUE(log.Contains("Wheel prize Panels/Odd Wheel/Page/Wheel/Gold is not named by a coin amount"));
  EXPECT_TRUE(log.Contains("Odd Wheel.xml:2): it is left out"));
  ASSERT_NE(LiveWheel(), nullptr);
  // Leaving one out does not cost the others: the six valid prizes remain.
  EXPECT_EQ(LiveWheel()->Rewards().size(), 6u);
}

TEST_F(WheelPanelTest, ASpinBlocksEverythingThenSavesTheTimeAndAwardsThePrizeUnderTheNeedle) {
  OpenAndSettle("Wheel");
  // Makes the run repeatable; the prize would be the same in either direction, since the wheel
  // makes about half a turn.
  engine::Random::Seed(1);
  Tap("Page/Spin");
  Frames(1);
  auto* spinner = InLive<game::Spinner>("Page/Wheel");
  ASSERT_TRUE(spinner->Spinning());
  EXPECT_TRUE(Blocked());
  EXPECT_FALSE(ButtonAt("Page/Spin")->Interactable());
  EXPECT_FALSE(ButtonAt("Page/Close")->Interactable());
  engine::Input::FeedBackKey();
  Frames(1);
  EXPECT_EQ(LiveName(), "Wheel") << "the back key does nothing while the wheel turns";
  EXPECT_EQ(PanelManager::Count(), 1);
  // Has no closing quote, so it matches the start of the attribute in the save file.
  const std::string stamp = "LastWheelSpin=\"" + game::TimestampText::Format(*DateTime::FromParts(2026, 5, 17, 10, 30, 0));
  EXPECT_EQ(SaveFile().find(stamp), std::string::npos) << "nothing saved before it stops";

  // Starts at 1 because the frame run after the tap already belongs to the spin. The limit of 200
  // ends the loop if the wheel never stops.
  int frames = 1;
  while (spinner->Spinning() && frames < 200) {
    ASSERT_TRUE(Blocked()) << "frame " << frames;
    Frames(1), ++frames;
  }
  EXPECT_NEAR(frames, 60, 2) << "6 degrees a frame, losing 6 a second";
  // The time is saved as the wheel stops, before the award has opened, so it does not depend on
  // the award being seen through.
  EXPECT_EQ(XMLData::LastWheelSpin(), *DateTime::FromParts(2026, 5, 17, 10, 30, 0));
  EXPECT_NE(SaveFile().find(stamp), std::string::npos) << SaveFile();
  EXPECT_TRUE(Blocked()) << "the award's opening holds the input now";

  Frames(30);
  ASSERT_EQ(LiveName(), "Coin Award");
  auto award = std::dynamic_pointer_cast<game::CoinAwardPanelData>(Live()->Data());
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->Amount, 100) << "the bottom prize turned up to the needle";
  EXPECT_TRUE(award->LoadOnDone.empty()) << "the award closes back to the wheel";
  EXPECT_EQ(PanelManager::Count(), 2) << "the wheel's entry waits below the award";
}

TEST_F(WheelPanelTest, AfterTheAwardAFreshWheelComesBackReadyToSpinAtOnce) {
  OpenAndSettle("Wheel");
  engine::GameObject* first = Live()->Owner();
  // The plain pointer serves to tell the fresh wheel from the first one; the Ref shows that the
  // first was really destroyed.
  engine::Ref<engine::GameObject> firstRef(first);
  // Skips the button: the panel reacts to the spinner itself, so the award follows however the
  // spin began.
  InLive<game::Spinner>("Page/Wheel")->StartRandomSpin();
  int frames = 0;
  // The name alone is not enough, as the first wheel has it too while it spins. The loop runs
  // through the spin, the award and the return, within 480 frames or 8 s.
  while (LiveName() != "Wheel" || Live()->Owner() == first) {
    ASSERT_LT(++frames, 60 * 8) << "no fresh wheel after the award";
    Frames(1);
  }
  EXPECT_FALSE(firstRef) << "the spun wheel went for the award";
  Frames(15);  // the fresh wheel's fade-in
  EXPECT_FALSE(Blocked()) << "the block is lifted once the award has closed";
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_TRUE(ButtonAt("Page/Spin")->Interactable());
  EXPECT_TRUE(ButtonAt("Page/Close")->Interactable());
  EXPECT_EQ(LiveWheel()->Rewards().size(), 6u);
  EXPECT_FLOAT_EQ(InLive<game::Spinner>("Page/Wheel")->Transform()->LocalRotation(), 0) << "as authored";

  // The clock has not moved, so the time saved by the first spin is also the present time, and
  // still the second spin starts.
  Tap("Page/Spin");
  Frames(1);
  EXPECT_TRUE(InLive<game::Spinner>("Page/Wheel")->Spinning()) << "spun again without waiting";
  EXPECT_TRUE(Blocked());
}

TEST_F(WheelPanelTest, TheCloseButtonClosesAnIdleWheel) {
  OpenAndSettle("Wheel");
  Tap("Page/Close");
  Frames(30);
  EXPECT_EQ(PanelManager::Count(), 0);
  EXPECT_EQ(Live(), nullptr);
  EXPECT_FALSE(Blocked());
}

TEST_F(WheelPanelTest, AWheelDestroyedWhileItSpinsLiftsItsBlock) {
  OpenAndSettle("Wheel");
  InLive<game::Spinner>("Page/Wheel")->StartRandomSpin();
  Frames(5);
  ASSERT_TRUE(Blocked());
  // Destroys the panel in the middle of a spin without the usual closing, so the block has to be
  // lifted by the panel's own end. Otherwise the game would stay without input.
  engine::GameObject::DestroyImmediate(Live()->Owner());
  Frames(1);
  EXPECT_FALSE(Blocked());
}

}  // namespace
