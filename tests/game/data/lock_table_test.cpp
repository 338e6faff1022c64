/*
 * Checks how the text of a lock table is read and how its faults are reported. Parse gives either
 * a table or a Corrupt error whose message carries the table's name and a line number counted from
 * 1. Cost then answers with a price, -1 for an item unlocked by an ad, or nothing for an item or
 * category that is not listed.
 */
#include "game/data/LockTable.h"

#include <gtest/gtest.h>

using namespace game;

TEST(LockTable, ParsesCostsAdsAndIndices) {
  // Mixes both line endings, a comma without a space and spaces around a name. "100 3 4" gives
  // items 3 and 4 the same price, and a category without items still counts.
  LockTable t = LockTable::Parse("Rochie, 100 3 4, ad 7\r\nPantofi,50 1\n  Bijuterii  \nFusta, 0 2", "Looks 1").Value();
  struct Case {
    const char* Category;
    int Index;
    std::optional<int> Cost;
  } cases[] = {
      {"Rochie", 3, 100}, {"Rochie", 4, 100}, {"Rochie", 7, -1},      {"Rochie", 5, std::nullopt},
      {"Pantofi", 1, 50}, {"Fusta", 2, 0},    {"Bijuterii", 1, std::nullopt}, {"Nimic", 1, std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(t.Cost(c.Category, c.Index), c.Cost) << c.Category << " " << c.Index;
  EXPECT_TRUE(t.HasCategory("Bijuterii"));
  EXPECT_FALSE(t.HasCategory("Nimic"));
  EXPECT_EQ(t.CategoryCount(), 4u);
}

TEST(LockTable, AFinalLineFeedNamesTheEmptyCategoryOnce) {
  // The empty text after the line feed is read as a category with an empty name, which makes 2
  // with "Rochie".
  LockTable t = LockTable::Parse("Rochie, 100 3\n", "t").Value();
  EXPECT_TRUE(t.HasCategory(""));
  EXPECT_EQ(t.CategoryCount(), 2u);
  EXPECT_TRUE(LockTable::Parse("", "t").Value().HasCategory(""));
}

TEST(LockTable, MalformedTextNamesTableAndLine) {
  struct Case {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"Rochie, 100 3\n\n", "lock table \"Events\", line 3: category \"\" is listed twice"},
      {"A, 1 2\nRochie, 1\n Rochie , 2 3", "lock table \"Events\", line 3: category \"Rochie\" is listed twice"},
      {"Rochie, 100 3, 50 3", "lock table \"Events\", line 1: item 3 of \"Rochie\" is listed twice"},
      {"A\nRochie, 100  3", "lock table \"Events\", line 2: an empty item index"},
      {"Rochie, cheap 3", "lock table \"Events\", line 1: \"cheap\" is not a cost"},
      {"Rochie, 100 three", "lock table \"Events\", line 1: item index \"three\" is not a number"},
      {"Rochie, 100 3,", "lock table \"Events\", line 1: \"\" is not a cost"},
      {"Rochie, 99999999999 3", "line 1: \"99999999999\" is not a cost"},
      {"Rochie, AD 3", "line 1: \"AD\" is not a cost"},
  };
  for (auto& c : cases) {
    engine::IoResult<LockTable> r = LockTable::Parse(c.Text, "Events");
    ASSERT_FALSE(r) << c.Text;
    EXPECT_EQ(r.Code(), engine::IoErrorCode::Corrupt);
    // A search within the message, since some cases give only its end.
    EXPECT_NE(r.Error().Message.find(c.Message), std::string::npos) << r.Error().Message;
  }
}

TEST(LockTable, ByteOrderMarkIsNotPartOfTheFirstName) {
  EXPECT_TRUE(LockTable::Parse("\xEF\xBB\xBFRochie, 10 1", "t").Value().HasCategory("Rochie"));
}
