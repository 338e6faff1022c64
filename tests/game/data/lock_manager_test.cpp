/*
 * Checks which lock table a lookup uses and what it answers. Scene, game type and level give a
 * table number; the table gives the item's cost, and an unlock record in the save data under that
 * same number makes the item free. The tests share one set of eight tables, built before each test
 * and cleared after it because LockManager holds them statically.
 */
#include "game/data/LockManager.h"

#include <gtest/gtest.h>

#include "tests/game/data/DataFixture.h"

using namespace game;

namespace {

// Tables 0 (Events), 1..6 (Looks levels) and 7 (album).
std::vector<TableText> Tables() {
  // The prices 100, 20 and 30 show which group of tables answered. The six Looks tables are alike,
  // so only the check of TableIndex tells the levels apart.
  std::vector<TableText> tables;
  tables.push_back({"Events", "Rochie, 100 3, ad 7, 0 8"});
  for (int level = 1; level <= 6; ++level) tables.push_back({"Looks " + std::to_string(level), "Rochie, 20 3"});
  tables.push_back({"Album", "Stickere, 30 2"});
  return tables;
}

class LockManagerTest : public game::testing::DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    std::vector<TableText> tables = Tables();
    // A fatal failure here keeps gtest from running the test body without tables.
    ASSERT_TRUE(LockManager::Build(tables));
  }
  void TearDown() override {
    LockManager::Clear();
    DataFixture::TearDown();
  }
  // Locked state, lock type and cost in one value for table-driven checks.
  static std::tuple<bool, LockType, int> Lookup(GameType _type, GameSceneType _scene, int _level, const char* _category,
                                                int _index) {
    // No expected result has this lock type or this cost, so a lookup that left either output
    // unset would be noticed.
    LockType lock = LockType::Ad;
    int cost = 12345;
    bool locked = LockManager::IsLocked(_type, _scene, _level, _category, _index, lock, cost);
    return {locked, lock, cost};
  }
};

// Expected for items that are not locked: the outputs are overwritten with None and 0, even when
// the table does not exist.
const std::tuple<bool, LockType, int> FREE{false, LockType::None, 0};

}  // namespace

TEST_F(LockManagerTest, TableIndexFollowsSceneModeAndLevel) {
  // The album wins over game type and level. Otherwise Events leads to table 0 at any level, and
  // Looks uses the level itself as the number.
  EXPECT_EQ(LockManager::TableIndex(GameSceneType::Album, GameType::Looks, 3), 7);
  EXPECT_EQ(LockManager::TableIndex(GameSceneType::Album, GameType::Events, 2), 7);
  EXPECT_EQ(LockManager::TableIndex(GameSceneType::Dressup, GameType::Events, 5), 0);
  EXPECT_EQ(LockManager::TableIndex(GameSceneType::Makeup, GameType::Looks, 4), 4);
}

TEST_F(LockManagerTest, LookupsFollowTheTables) {
  using T = std::tuple<bool, LockType, int>;
  // The last case asks the album for a category that only the other tables list. Had level 1 been
  // used, the answer would be 20 coins instead of free.
  struct Case {
    const char* What;
    GameType Type;
    GameSceneType Scene;
    int Level;
    const char* Category;
    int Index;
    T Expected;
  } cases[] = {
      {"priced", GameType::Events, GameSceneType::Dressup, 4, "Rochie", 3, T{true, LockType::Coins, 100}},
      {"ad is free", GameType::Events, GameSceneType::Dressup, 4, "Rochie", 7, FREE},
      {"cost 0", GameType::Events, GameSceneType::Dressup, 4, "Rochie", 8, FREE},
      {"not listed", GameType::Events, GameSceneType::Dressup, 4, "Rochie", 1, FREE},
      {"unknown category", GameType::Events, GameSceneType::Dressup, 4, "Fusta", 3, FREE},
      {"looks level", GameType::Looks, GameSceneType::Makeup, 2, "Rochie", 3, T{true, LockType::Coins, 20}},
      {"album ignores the mode", GameType::Events, GameSceneType::Album, 2, "Stickere", 2, T{true, LockType::Coins, 30}},
      {"album ignores the level", GameType::Looks, GameSceneType::Album, 1, "Rochie", 3, FREE},
  };
  for (auto& c : cases) EXPECT_EQ(Lookup(c.Type, c.Scene, c.Level, c.Category, c.Index), c.Expected) << c.What;
}

TEST_F(LockManagerTest, UnlockRecordsCountOnlyUnderTheSameTable) {
  // The Events lookup at level 4 reads table 0, so a record under 4 does not apply and the item
  // still costs 100.
  XMLData::SetLockStatus(4, "Rochie", 3, false);  // an Events level number: not table 0
  EXPECT_EQ(Lookup(GameType::Events, GameSceneType::Dressup, 4, "Rochie", 3), (std::tuple{true, LockType::Coins, 100}));
  XMLData::SetLockStatus(0, "Rochie", 3, false);
  EXPECT_EQ(Lookup(GameType::Events, GameSceneType::Dressup, 4, "Rochie", 3), FREE);
  // The record under table 0 leaves the same item in Looks level 1 locked, at that table's price
  // of 20.
  EXPECT_EQ(Lookup(GameType::Looks, GameSceneType::Dressup, 1, "Rochie", 3), (std::tuple{true, LockType::Coins, 20}));
  XMLData::SetLockStatus(7, "Stickere", 2, false);
  EXPECT_EQ(Lookup(GameType::Looks, GameSceneType::Album, 3, "Stickere", 2), FREE);
}

TEST_F(LockManagerTest, AnIndexBeyondTheTablesIsAnErrorAtLookup) {
  engine::LogCapture log;
  // Looks level 9 gives table number 9, but the last table is 7. The item counts as free and the
  // log tells of the fault.
  EXPECT_EQ(Lookup(GameType::Looks, GameSceneType::Makeup, 9, "Rochie", 3), FREE);
  EXPECT_TRUE(log.Contains("Lock table 9 does not exist"));
}

TEST_F(LockManagerTest, AMalformedTableStopsTheBuildAndKeepsTheOldTables) {
  engine::LogCapture log;
  std::vector<TableText> tables = Tables();
  // Entry 0 is Events, so entry 3 is "Looks 3". Its second line names a category already listed on
  // the first.
  tables[3].Text = "Rochie, 20 3\nRochie, 5 1";
  engine::IoStatus built = LockManager::Build(tables);
  ASSERT_FALSE(built);
  EXPECT_NE(built.Error().Message.find("lock table \"Looks 3\", line 2"), std::string::npos);
  EXPECT_TRUE(log.Contains("lock table \"Looks 3\", line 2"));
  // Events, six Looks levels and the album make 8, the count from before the failed build.
  EXPECT_EQ(LockManager::TableCount(), 8u);
}
