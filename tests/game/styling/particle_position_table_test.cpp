// The particle position table: rows at line feeds, tokens at single spaces, and a clear error naming the
// table, the row and the token for anything that is not a number.
#include "game/styling/ParticlePositionTable.h"

#include <gtest/gtest.h>

using game::ParticlePositionTable;

namespace {

TEST(ParticlePositionTable, RowsSplitAtLineFeedsAndTokensAtSingleSpaces) {
  struct Case {
    const char* Text;
    std::vector<std::vector<int>> Rows;
  };
  const Case cases[] = {
      {"2 0 1", {{2, 0, 1}}},
      {"0 0\n1 2 3\n4", {{0, 0}, {1, 2, 3}, {4}}},
      {"1 2\r\n3\r\n4", {{1, 2}, {3}, {4}}},      // CR LF line ends
      {"1\t 2\t", {{1, 2}}},                        // other white space around a token is allowed
      {"\xEF\xBB\xBF" "5 6", {{5, 6}}},             // a byte-order mark is not part of the first token
      {"-1 +2", {{-1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    auto table = ParticlePositionTable::Parse(c.Text, "Particles Test");
    ASSERT_TRUE(table) << table.Error().Message;
    ASSERT_EQ(table.Value().RowCount(), int(c.Rows.size()));
    for (size_t r = 0; r < c.Rows.size(); ++r) EXPECT_EQ(*table.Value().Row(int(r)), c.Rows[r]) << "row " << r;
    EXPECT_EQ(table.Value().Row(int(c.Rows.size())), nullptr) << "beyond the table";
    EXPECT_EQ(table.Value().Row(-1), nullptr);
  }
}

TEST(ParticlePositionTable, ATokenThatIsNotANumberNamesTheTableRowAndToken) {
  struct Case {
    const char* Text;
    const char* Message;
  };
  const Case cases[] = {
      {"1 2 x", "particle table \"Particles Test\", row 0 (line 1): token \"x\" is not a number"},
      {"1 2\n1 2.5", "particle table \"Particles Test\", row 1 (line 2): token \"2.5\" is not a number"},
      {"1\n2\n3 4a", "particle table \"Particles Test\", row 2 (line 3): token \"4a\" is not a number"},
      {"1  2", "particle table \"Particles Test\", row 0 (line 1): an empty token (two spaces in a row, or an empty row)"},
      {"1 2\n", "particle table \"Particles Test\", row 1 (line 2): an empty token"},
      {" 1", "particle table \"Particles Test\", row 0 (line 1): an empty token"},
      {"", "particle table \"Particles Test\", row 0 (line 1): an empty token"},
      {"99999999999", "token \"99999999999\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    auto table = ParticlePositionTable::Parse(c.Text, "Particles Test");
    ASSERT_FALSE(table);
    EXPECT_NE(table.Error().Message.find(c.Message), std::string::npos) << table.Error().Message;
  }
}

}  // namespace
