/*
 * Checks how a finished look is scored, paid and described, using plain Session values and no
 * loaded scene. The tests go from the rule that ties an item to an event, through the Events
 * score, its reward and its text, to the Looks reward, the number format and the completeness
 * check. The item rule takes its level from the shared GameManager::Session, while the Scoring
 * calls are handed a session directly. An Events score starts at 1 and grows with matching items
 * and with makeup, and captured log lines show which categories counted.
 */
#include "game/styling/Scoring.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Session.h"
#include "game/styling/EndScreenManager.h"

using game::GameType;
using game::Scoring;
using game::Session;

namespace {

// Terminal output and GameManager::Session are global, so TearDown puts both back for whichever
// test runs next. LogCapture still receives lines while the terminal is off.
class ScoringTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetTerminalEnabled(false); }
  void TearDown() override {
    game::GameManager::Session = nullptr;
    engine::Log::SetTerminalEnabled(true);
  }
  // The items arrive in a std::map, so they are saved in alphabetical order and not in the order a
  // test lists them.
  static Session Events(int _level, std::map<std::string, int> _items, int _makeup) {
    Session s;
    s.Type = GameType::Events;
    s.Level = _level;
    s.MakeupCategoriesUsed = _makeup;
    for (auto& [name, index] : _items) s.SetSavedLayer(name, index);
    return s;
  }
  // The "OK ..." lines of a log, tags stripped, in order.
  static std::vector<std::string> OkLines(const engine::LogCapture& _log) {
    std::vector<std::string> out;
    for (const engine::LogLine& l : _log.Lines()) {
      // Tags are stripped first, because the text has to begin with "OK " to match. Searching
      // backwards from position 0 can only match at the very start of the line.
      std::string plain = engine::Log::StripTags(l.Text);
      if (plain.rfind("OK ", 0) == 0) out.push_back(plain);
    }
    return out;
  }
};

// For an index of 1 or more the level works out as ((index - 1) / 3) % 6 + 1, in whole numbers.
// Item 22 gives 21 / 3 = 7, then 7 % 6 = 1, so level 2.
TEST_F(ScoringTest, AnItemSuitsTheEventOfItsBlockOfThreeAndTheBlocksRepeatAfterEighteen) {
  struct Case {
    int Index, Level;
  } cases[] = {
      {0, 1},   // nothing chosen falls in block 0, which is level 1's (the scoring skips it)
      {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {16, 6}, {18, 6},
      {19, 1},  // the pattern starts again
      {21, 1}, {22, 2}, {36, 6}, {37, 1},
  };
  auto session = std::make_shared<Session>();
  game::GameManager::Session = session;
  for (const Case& c : cases) {
    // All six levels are tried for each item, so it must suit its own level and be refused by the
    // other five.
    for (int level = 1; level <= 6; ++level) {
      session->Level = level;
      EXPECT_EQ(game::EndScreenManager::IsItemGoodForThisEvent(c.Index), level == c.Level)
          << "item " << c.Index << " at level " << level;
    }
  }
}

TEST_F(ScoringTest, EachCategoryEarnsItsPointsOnlyForAnItemOfTheEvent) {
  const std::map<std::string, float> points = {{"Coafura", 0.5f}, {"Bluza", 1.5f},  {"Fusta", 1.5f},   {"Pantaloni", 1.5f},
                                               {"Rochie", 3},      {"Colier", 0.5f}, {"Jacheta", 1},    {"Poseta", 1},
                                               {"Accesoriu", 0.5f}, {"Pantofi", 0.5f}};
  // A category added to the scoring table without an expected value here fails the test at once.
  ASSERT_EQ(Scoring::TABLE.size(), points.size());
  for (auto& [category, expected] : points) {
    SCOPED_TRACE(category);
    // Level 3 owns items 7..9 and 25..27.
    for (int index : {7, 9, 25}) EXPECT_FLOAT_EQ(Scoring::EventsScore(Events(3, {{category, index}}, 0)), 1 + expected);
    // Apart from 0, these are the direct neighbours of level 3's two blocks, so a block that is
    // off by one shows up. Only one category is set and makeup is 0, so a score of 1 means the
    // item earned nothing.
    for (int index : {0, 6, 10, 24, 28}) EXPECT_FLOAT_EQ(Scoring::EventsScore(Events(3, {{category, index}}, 0)), 1);
  }
  // A category the table does not name counts for nothing, even with a matching item.
  EXPECT_FLOAT_EQ(Scoring::EventsScore(Events(3, {{"Ruj", 8}, {"Stele", 7}}, 0)), 1);
}

TEST_F(ScoringTest, FiveMakeupCategoriesEarnTwoPointsAndFourDoNot) {
  struct Case {
    int Makeup;
    float Score;
  } cases[] = {{0, 1}, {4, 1}, {5, 3}, {9, 3}};
  // Makeup is a flat bonus: five categories give 1 + 2 = 3, and nine give no more than that.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Scoring::EventsScore(Events(1, {}, c.Makeup)), c.Score) << c.Makeup;
}

TEST_F(ScoringTest, TheWorkedExampleScoresSixPointFiveAndLogsWhatCountedInTableOrder) {
  engine::LogCapture log;
  // Dress 4 and shoes 5 are level 2's; necklace 1 is level 1's.
  Session s = Events(2, {{"Rochie", 4}, {"Pantofi", 5}, {"Colier", 1}}, 5);
  // The sum is 1 to start with, 3 for the dress, 0.5 for the shoes and 2 for five makeup
  // categories, which makes 6.5. The reward is ten times that, 65.
  float score = Scoring::EventsScore(s);
  EXPECT_FLOAT_EQ(score, 6.5f);
  EXPECT_EQ(Scoring::EventsReward(score), 65);
  EXPECT_EQ(Scoring::EventsResult(score, Scoring::EventsReward(score)), "Score: 6.5/10\nReward: 65<sprite index=\"0\">");
  // The layers were saved as Colier, Pantofi, Rochie, so finding Rochie before Pantofi shows that
  // the table sets the order. Makeup is logged last.
  EXPECT_EQ(OkLines(log), (std::vector<std::string>{"OK Rochie", "OK Pantofi", "OK Makeup"}));
}

TEST_F(ScoringTest, AWholeMatchingLookScoresTenAndPaysAHundred) {
  engine::LogCapture log;
  // Items 13 to 15 and 31 to 33 both belong to level 5. The items add 0.5 + 3 + 0.5 + 1 + 1 + 0.5
  // + 0.5 = 7 to the starting 1, and makeup adds 2, which makes 10.
  Session s = Events(5, {{"Coafura", 13}, {"Rochie", 14}, {"Colier", 15}, {"Jacheta", 13}, {"Poseta", 31},
                         {"Accesoriu", 32}, {"Pantofi", 33}},
                     6);
  float score = Scoring::EventsScore(s);
  EXPECT_FLOAT_EQ(score, 10);
  EXPECT_EQ(Scoring::EventsReward(score), Scoring::EVENTS_PERFECT_REWARD);
  EXPECT_EQ(Scoring::EventsResult(score, 100), "Score: 10/10\nReward: 100<sprite index=\"0\">");
  EXPECT_EQ(OkLines(log), (std::vector<std::string>{"OK Coafura", "OK Rochie", "OK Colier", "OK Jacheta", "OK Poseta",
                                                     "OK Accesoriu", "OK Pantofi", "OK Makeup"}));
}

TEST_F(ScoringTest, LooksPaysTwentyFiveForFourMakeupAndFiftyForSixDressupCategories) {
  struct Case {
    int Makeup, Dressup, Reward;
  } cases[] = {{3, 5, 0}, {0, 0, 0}, {4, 5, 25}, {3, 6, 50}, {4, 6, 75}, {9, 12, 75}};
  // The two thresholds are independent and their rewards add up, so 4 and 6 categories pay 25 + 50
  // = 75. Going beyond them, as with 9 and 12, pays nothing extra.
  for (const Case& c : cases) {
    Session s;
    s.MakeupCategoriesUsed = c.Makeup;
    s.DressupCategoriesUsed = c.Dressup;
    int reward = Scoring::LooksReward(s);
    EXPECT_EQ(reward, c.Reward) << c.Makeup << " makeup, " << c.Dressup << " dress-up";
    EXPECT_EQ(Scoring::LooksResult(reward), "Reward: " + std::to_string(c.Reward) + "<sprite index=\"0\">");
  }
}

TEST_F(ScoringTest, ScoresAreWrittenInTheirShortestForm) {
  struct Case {
    float Value;
    const char* Point;
    const char* Text;
  } cases[] = {{6.5f, ".", "6.5"}, {10, ".", "10"}, {1, ".", "1"},    {7.5f, ".", "7.5"},
               {0.5f, ".", "0.5"}, {0, ".", "0"},   {9.5f, ",", "9,5"}, {4, ",", "4"}};
  // The separator appears only when there is a fraction: with a comma, 9.5 becomes "9,5" but 4
  // stays "4".
  for (const Case& c : cases) EXPECT_EQ(Scoring::ShortestNumber(c.Value, c.Point), c.Text) << c.Text;
  EXPECT_EQ(Scoring::ShortestNumber(6.5f), "6.5") << "the C numeric locale the game runs in";
}

TEST_F(ScoringTest, ALookIsCompleteWithATopABottomOrADressAndShoes) {
  struct Case {
    std::map<std::string, int> Items;
    bool Complete;
  } cases[] = {
      {{{"Rochie", 2}, {"Pantofi", 1}}, true},
      {{{"Bluza", 2}, {"Pantaloni", 3}, {"Pantofi", 1}}, true},
      {{{"Bluza", 2}, {"Fusta", 3}, {"Pantofi", 1}}, true},
      {{{"Bluza", 2}, {"Fusta", 3}}, false},               // no shoes
      {{{"Bluza", 2}, {"Pantofi", 1}}, false},             // no bottom
      {{{"Fusta", 2}, {"Pantofi", 1}}, false},             // no top
      {{{"Rochie", 0}, {"Bluza", 0}, {"Pantofi", 4}}, false},  // saved as the default look
      {{}, false},
  };
  for (const Case& c : cases) {
    Session s;
    std::string what;
    for (auto& [name, index] : c.Items) {
      // A layer saved with index 0 counts as not worn, so a look with Rochie 0 and Bluza 0 has
      // neither a dress nor a top.
      s.SetSavedLayer(name, index);
      what += name + "=" + std::to_string(index) + " ";
    }
    EXPECT_EQ(Scoring::IsLookComplete(s), c.Complete) << what;
  }
}

}  // namespace
