/*
 * Checks how a finished level is turned into saved progress: which level opens next, whether the
 * player is reminded of the score or of rating, and what ends up in the save file. Each test
 * writes a save file with known values, builds a Session for the level played, hands it to
 * LevelProgress::Record and then looks at the signals on the session and the values in the file.
 * XMLData is static and shared by all of this, so its memory is unloaded between steps; otherwise
 * a read would return what memory holds instead of what was saved.
 */
#include "game/styling/LevelProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/core/Session.h"
#include "game/data/XMLData.h"
#include "tests/game/data/DataFixture.h"

using game::GameType;
using game::LevelProgress;
using game::Session;
using game::XMLData;

namespace {

class LevelProgressTest : public game::testing::DataFixture {
 protected:
  // The save file as the next start reads it.
  static void Reread() { XMLData::Unload(); }
  // A save file holding these progress values (written, then read back as on a start).
  static void SaveWith(int _looks, int _events, int _autoRate) {
    // The setters accept values outside 1 to 6, which the out-of-range test relies on; they are
    // put right when the file is read.
    XMLData::SetLastLooksUnlocked(_looks);
    XMLData::SetLastEventsUnlocked(_events);
    XMLData::SetAutoRate(_autoRate);
    // A failed ASSERT_TRUE returns from this helper alone. The failure is recorded, but the
    // calling test carries on.
    ASSERT_TRUE(XMLData::Save());
    Reread();
  }
  static Session Played(GameType _type, int _level) {
    Session s;
    s.Type = _type;
    s.Level = _level;
    return s;
  }
};

// What next records, by case: the mode and level played, the stored progress, the score and reward;
// then the stored progress and the session's signals for the level select.
TEST_F(LevelProgressTest, NextUnlocksHighlightsAndRemindsAsTheLevelWasPlayed) {
  // AutoRate keeps one bit per level, worth 1 for level 1 up to 32 for level 6, so 63 means no
  // reminder has been given. A reminder clears its level's bit: level 3 is worth 4 and leaves 59,
  // level 5 is worth 16 and leaves 47. Highlight is the level just opened, or -1 if none was.
  struct Case {
    const char* What;
    GameType Type;
    int Level, Looks, Events, AutoRate;
    // Decides in Events alone: 5 or more passes, and a full 10 on an even level may remind of
    // rating. The Looks rows all have a score of 1 and still unlock.
    float Score;
    // Matters for the Looks reminder: level 3 reminds with a reward of 25 but not with 0. Opening
    // the next Looks level does not depend on it.
    int Reward;
    // expected
    int LooksAfter, EventsAfter, AutoRateAfter, Highlight;
    bool RemindOfScore, RemindOfRate;
  } cases[] = {
      {"Looks: the newest level opens the next, whatever the reward", GameType::Looks, 1, 1, 1, 63, 1, 0, 2, 1, 63, 2, false, false},
      {"Looks: a passed level replayed unlocks nothing", GameType::Looks, 2, 4, 1, 63, 1, 75, 4, 1, 63, -1, false, false},
      {"Looks: level 1 never reminds of rating", GameType::Looks, 1, 3, 1, 63, 1, 75, 3, 1, 63, -1, false, false},
      {"Looks: level 3 with a reward reminds and takes its bit", GameType::Looks, 3, 3, 1, 63, 1, 25, 4, 1, 59, 4, false, true},
      {"Looks: level 3 without a reward does not remind", GameType::Looks, 3, 5, 1, 63, 1, 0, 5, 1, 63, -1, false, false},
      {"Looks: an even level does not remind", GameType::Looks, 4, 5, 1, 63, 1, 75, 5, 1, 63, -1, false, false},
      {"Looks: level 5 takes bit 16", GameType::Looks, 5, 6, 1, 63, 1, 50, 6, 1, 47, -1, false, true},
      {"Looks: the last level has no next one to open", GameType::Looks, 6, 6, 1, 63, 1, 75, 6, 1, 63, -1, false, false},
      {"Events: a pass opens the next level", GameType::Events, 2, 1, 2, 63, 6.5f, 65, 1, 3, 63, 3, false, false},
      {"Events: exactly 5 passes", GameType::Events, 1, 1, 1, 63, 5, 50, 1, 2, 63, 2, false, false},
      {"Events: under 5 on the newest level reminds of the score", GameType::Events, 1, 1, 1, 63, 1, 10, 1, 1, 63, -1, true, false},
      {"Events: under 5 on a passed level says nothing", GameType::Events, 1, 1, 3, 63, 4.5f, 45, 1, 3, 63, -1, false, false},
      {"Events: level 6 under 5 reminds and unlocks nothing", GameType::Events, 6, 1, 6, 63, 4, 40, 1, 6, 63, -1, true, false},
      {"Events: level 6 passed has no next level", GameType::Events, 6, 1, 6, 63, 8, 80, 1, 6, 63, -1, false, false},
      {"Events: an even level played perfectly reminds", GameType::Events, 2, 1, 5, 63, 10, 100, 1, 5, 61, -1, false, true},
      {"Events: level 6 played perfectly takes bit 32", GameType::Events, 6, 1, 6, 63, 10, 100, 1, 6, 31, -1, false, true},
      {"Events: short of perfect does not remind", GameType::Events, 4, 1, 5, 63, 9.5f, 95, 1, 5, 63, -1, false, false},
      {"Events: an odd level played perfectly does not remind", GameType::Events, 3, 1, 5, 63, 10, 100, 1, 5, 63, -1, false, false},
      {"Events: a reminder already given is not given again", GameType::Events, 2, 1, 5, 61, 10, 100, 1, 5, 61, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SaveWith(c.Looks, c.Events, c.AutoRate);
    Session s = Played(c.Type, c.Level);
    LevelProgress::Record(s, c.Score, c.Reward);
    // The signals are checked on the session before the save is read again, since they live there
    // and not in the file.
    EXPECT_EQ(s.HighlightLevel, c.Highlight);
    EXPECT_EQ(s.RemindOfScore, c.RemindOfScore);
    EXPECT_EQ(s.RemindOfRate, c.RemindOfRate);
    Reread();  // what was saved, not only what memory holds
    EXPECT_EQ(XMLData::LastLooksUnlocked(), c.LooksAfter);
    EXPECT_EQ(XMLData::LastEventsUnlocked(), c.EventsAfter);
    EXPECT_EQ(XMLData::AutoRate(), c.AutoRateAfter);
  }
}

TEST_F(LevelProgressTest, TheRatingReminderOfLevelThreeComesOnceOnly) {
  SaveWith(3, 1, 63);
  Session first = Played(GameType::Looks, 3);
  LevelProgress::Record(first, 1, 75);
  EXPECT_TRUE(first.RemindOfRate);
  Reread();
  EXPECT_EQ(XMLData::AutoRate(), 59);
  Session second = Played(GameType::Looks, 3);
  // Two things have changed since the first pass: the bit for level 3 is gone (63 - 4 = 59), so
  // there is no reminder, and level 4 is already open, so nothing is highlighted.
  LevelProgress::Record(second, 1, 75);
  EXPECT_FALSE(second.RemindOfRate);
  EXPECT_EQ(second.HighlightLevel, -1);
  Reread();
  EXPECT_EQ(XMLData::AutoRate(), 59);
  EXPECT_EQ(XMLData::LastLooksUnlocked(), 4);
}

TEST_F(LevelProgressTest, NothingToRecordLeavesTheSaveFileUntouched) {
  SaveWith(4, 1, 63);
  ASSERT_EQ(XMLData::LastLooksUnlocked(), 4);  // read in, so that a missing file is not made anew
  auto file = folder / XMLData::FILE_NAME;
  // The values stay in memory while the file is gone. Any save made by Record would create it
  // again, so its absence afterwards proves that nothing was written.
  ASSERT_TRUE(std::filesystem::remove(file));
  // Level 2 is below the stored 4 and is even, so it neither opens a level nor reminds of rating,
  // even with a reward of 75.
  Session s = Played(GameType::Looks, 2);
  LevelProgress::Record(s, 1, 75);
  EXPECT_FALSE(std::filesystem::exists(file)) << "a replay saved for nothing";
}

// A save file's progress outside 1..6 is read into range, logged, and never written back out of range.
TEST_F(LevelProgressTest, ProgressOutOfRangeCountsAsTheNearestLevelAndIsNeverWrittenOutOfRange) {
  struct Case {
    const char* What;
    GameType Type;
    int Stored, Level;
    float Score;
    int Expected;  // stored afterwards
    int Highlight;
    // Differs from Expected when the play itself unlocks something: a stored 0 is read as 1, and
    // playing level 1 then raises it to 2.
    int Taken;  // what the save file's value is read as
  } cases[] = {
      {"0 counts as 1, so level 1 opens level 2", GameType::Looks, 0, 1, 1, 2, 2, 1},
      {"a negative value counts as 1", GameType::Events, -7, 1, 6, 2, 2, 1},
      {"past the last level counts as the last, which has no next", GameType::Looks, 40, 6, 1, 6, -1, 6},
      {"past the last level, an earlier level unlocks nothing", GameType::Events, 7, 3, 10, 6, -1, 6},
      {"a huge value counts as the last level too", GameType::Looks, 2147483647, 6, 1, 6, -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Only the mode under test gets the odd value; the other gets 1, so it logs nothing. An
    // AutoRate of 0 leaves no reminder to give.
    SaveWith(c.Type == GameType::Looks ? c.Stored : 1, c.Type == GameType::Events ? c.Stored : 1, 0);
    // SaveWith ends by unloading, so the file is next read inside Record. The capture has to be in
    // place before that to catch the correction.
    engine::LogCapture log;
    Session s = Played(c.Type, c.Level);
    LevelProgress::Record(s, c.Score, 0);
    EXPECT_EQ(s.HighlightLevel, c.Highlight);
    const char* name = c.Type == GameType::Looks ? "LastLooksUnlocked" : "LastEventsUnlocked";
    // The save file's reader puts the value right and says so; the next save writes it put right.
    EXPECT_TRUE(log.Contains(std::string(name) + " is " + std::to_string(c.Stored) + ", outside 1 to 6: taken as " +
                             std::to_string(c.Taken)));
    Reread();
    int after = c.Type == GameType::Looks ? XMLData::LastLooksUnlocked() : XMLData::LastEventsUnlocked();
    EXPECT_EQ(after, c.Expected);
  }
  // The range check itself, end to end over every level: no unlock ever writes past the last level.
  for (GameType type : {GameType::Looks, GameType::Events}) {
    SaveWith(1, 1, 63);
    // Going from level 1 to 6 takes five unlocks, so nine rounds leave four in which the last
    // level is played again with nothing left to open.
    for (int round = 0; round < 9; ++round) {
      int level = LevelProgress::LastUnlocked(type);
      Session s = Played(type, level);
      // A score of 10 with a reward of 100 passes in both modes, so each round opens the next
      // level as long as there is one.
      LevelProgress::Record(s, 10, 100);
      int stored = type == GameType::Looks ? XMLData::LastLooksUnlocked() : XMLData::LastEventsUnlocked();
      EXPECT_GE(stored, 1);
      EXPECT_LE(stored, LevelProgress::LEVEL_COUNT);
    }
    // The loop compared values held in memory; reading the file again confirms that the final 6
    // was really saved.
    Reread();
    EXPECT_EQ(type == GameType::Looks ? XMLData::LastLooksUnlocked() : XMLData::LastEventsUnlocked(), 6);
  }
}

}  // namespace
