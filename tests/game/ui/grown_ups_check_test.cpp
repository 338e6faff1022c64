/*
 * Checks a keypad question that asks for three digits, shown as words, before it lets an action
 * run. AskGrownUps opens the panel with the action; the third tap settles the answer, and the
 * action runs only for the right digits and only once the panel has closed. Tests get the asked
 * digits from the fixture and tap them or a changed set. The digits are drawn from the engine's
 * random generator at each opening, so a seed fixes them.
 */
#include "game/ui/GrownUpsCheck.h"

#include <gtest/gtest.h>

#include "PrivacyFixture.h"

using game::GrownUpsCheck;
using game::PanelManager;

namespace {

class GrownUpsCheckTest : public PrivacyFixture {
 protected:
  void SetUp() override {
    PrivacyFixture::SetUp();
    Boot();
  }
  // Opens the check with an action that counts its runs, and waits until it is shown.
  void Ask() {
    GrownUpsCheck::AskGrownUps([this] { ++passed; });
    Frames(30);
    ASSERT_EQ(LiveName(), "For Grown-Ups");
  }
  int passed = 0;
};

TEST(GrownUpsCheckWords, DigitsAreWrittenAsWordsInOrder) {
  // Repeated digits are kept one by one, and an empty list gives an empty text without a stray
  // separator.
  EXPECT_EQ(GrownUpsCheck::InWords({7, 4, 2}), "seven, four, two");
  EXPECT_EQ(GrownUpsCheck::InWords({0, 0, 9}), "zero, zero, nine");
  EXPECT_EQ(GrownUpsCheck::InWords({}), "");
}

TEST_F(GrownUpsCheckTest, TheRightDigitsCloseTheCheckAndThenRunTheActionOnce) {
  Ask();
  std::vector<int> digits = AskedDigits();
  ASSERT_EQ(digits.size(), size_t(GrownUpsCheck::DIGIT_COUNT)) << TextAt("Words");
  TapDigits({digits[0], digits[1]});
  EXPECT_EQ(passed, 0) << "two digits of three are not an answer";
  PressIn("Keypad/Digit " + std::to_string(digits[2]));
  EXPECT_EQ(passed, 0) << "the action waits until the check has closed";
  Frames(30);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(PanelManager::Count(), 0);
  // Runs on past the closing to catch an action that is run a second time.
  Frames(30);
  EXPECT_EQ(passed, 1);
}

TEST_F(GrownUpsCheckTest, EveryOtherWayOutClosesTheCheckAndRunsNothing) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"a wrong answer", [this] { TapDigits(WrongDigits(AskedDigits())); }},
      {"two right digits and a wrong one",
       [this] {
         std::vector<int> d = AskedDigits();
         // Adding 5 modulo 10 always gives another digit that is still on the keypad: 2 becomes 7
         // and 8 becomes 3.
         d[2] = (d[2] + 5) % 10;
         TapDigits(d);
       }},
      {"the close button", [] { PressIn("Close"); }},
      {"the back key", [] { engine::Input::FeedBackKey(); }},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    passed = 0;
    Ask();
    way();
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), 0);
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(opened.empty());
  }
}

TEST_F(GrownUpsCheckTest, TheSameSeedAsksTheSameNumberAndEachOpeningDrawsANewOne) {
  auto askedAfterSeed = [this](uint32_t _seed) {
    // Seeded before the panel opens, because that is when the digits are drawn.
    engine::Random::Seed(_seed);
    Ask();
    std::string words = TextAt("Words");
    engine::Input::FeedBackKey();
    Frames(30);
    return words;
  };
  std::string first = askedAfterSeed(42);
  EXPECT_EQ(askedAfterSeed(42), first);
  // Three digits give at most 1000 numbers, so two seeds can draw the same one; another pair put
  // here has to be known to differ.
  EXPECT_NE(askedAfterSeed(7), first);
  // Makes the three draws the same on each run, so neighbours cannot match by chance now and then.
  engine::Random::Seed(42);
  std::vector<std::string> asked;
  for (int i = 0; i < 3; ++i) {
    Ask();
    asked.push_back(TextAt("Words"));
    engine::Input::FeedBackKey();
    Frames(30);
  }
  EXPECT_TRUE(asked[0] != asked[1] && asked[1] != asked[2]) << asked[0] << " / " << asked[1] << " / " << asked[2];
}

TEST_F(GrownUpsCheckTest, NeitherTheNumberNorTheTappedDigitsReachTheLog) {
  engine::LogCapture log;
  Ask();
  std::vector<int> digits = AskedDigits();
  std::string words = TextAt("Words"), spaced;
  // Joins the digits as in "7 4 2", the shape a log of the taps might take.
  for (int d : digits) spaced += std::string(spaced.empty() ? "" : " ") + char('0' + d);
  TapDigits(digits);
  Frames(30);
  // Proves that the answer was taken in full, so the captured log covers the whole way through.
  ASSERT_EQ(passed, 1);
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.Text.find(words), std::string::npos) << line.Text;
    EXPECT_EQ(line.Text.find(spaced), std::string::npos) << line.Text;
  }
}

TEST_F(GrownUpsCheckTest, OpenedWithTheWrongRecordItSaysSoAndStillClosesOnAnAnswer) {
  engine::LogCapture log;
  OpenAndSettle("For Grown-Ups");
  EXPECT_TRUE(log.Contains("GrownUpsCheck requires GrownUpsCheckData data"));
  // The right digits, with no action to run: the panel has to close all the same.
  TapDigits(AskedDigits());
  Frames(30);
  EXPECT_EQ(PanelManager::Count(), 0);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
