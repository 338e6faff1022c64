/*
 * Feeds text to the transparency table parser and checks the lookups it gives and the errors it
 * returns. A line holds a category name, then comma-separated item indices, each with an optional
 * opacity after a space.
 */
#include "game/data/TransparencyTable.h"

#include <gtest/gtest.h>

using namespace game;

TEST(TransparencyTable, ParsesIndicesWithAndWithoutOpacity) {
  // An index without an opacity gets 0.5. Text after the opacity, as in "1 0.25 extra", and a
  // trailing comma are ignored, and a carriage return before the line feed does no harm.
  TransparencyTable t =
      TransparencyTable::Parse("Jacheta, 2, 5 0.3\r\nRochie, 1 0.25 extra, 4,\nFusta\nCamasa, 3 1, 3 0.1", "Looks 2")
          .Value();
  struct Case {
    const char* Category;
    int Index;
    std::optional<float> Opacity;
  } cases[] = {
      {"Jacheta", 2, 0.5f}, {"Jacheta", 5, 0.3f}, {"Jacheta", 3, std::nullopt}, {"Rochie", 1, 0.25f},
      {"Rochie", 4, 0.5f},  {"Fusta", 1, std::nullopt}, {"Camasa", 3, 1.f},  // listed twice: the first wins
      {"Nimic", 1, std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(t.Opacity(c.Category, c.Index), c.Opacity) << c.Category << " " << c.Index;
  EXPECT_TRUE(t.HasCategory("Fusta"));
}

TEST(TransparencyTable, FinalLineFeedAndRepeatedNames) {
  EXPECT_TRUE(TransparencyTable::Parse("Jacheta, 2\n", "t").Value().HasCategory(""));
  engine::IoResult<TransparencyTable> twice = TransparencyTable::Parse("Jacheta, 2\n\n", "t");
  ASSERT_FALSE(twice);
  EXPECT_NE(twice.Error().Message.find("transparency table \"t\", line 3: category \"\" is listed twice"),
            std::string::npos);
}

TEST(TransparencyTable, MalformedTextNamesTableAndLine) {
  // The opacity begins right after the first space, so two spaces make it empty.
  struct Case {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"A\nJacheta, x", "line 2: item index \"x\" is not a number"},
      {"Jacheta, 2 half", "line 1: opacity \"half\" is not a number"},
      {"Jacheta, 2  0.3", "line 1: an empty opacity"},
      {"Jacheta, 2 nan", "line 1: opacity \"nan\" is not a number"},
      {"Jacheta, 2.5", "line 1: item index \"2.5\" is not a number"},
  };
  for (auto& c : cases) {
    engine::IoResult<TransparencyTable> r = TransparencyTable::Parse(c.Text, "Events");
    ASSERT_FALSE(r) << c.Text;
    EXPECT_NE(r.Error().Message.find(c.Message), std::string::npos) << r.Error().Message;
    EXPECT_NE(r.Error().Message.find("transparency table \"Events\""), std::string::npos);
  }
}
