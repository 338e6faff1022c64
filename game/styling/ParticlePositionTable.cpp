/*
 * Parses rows of integers in order, so a row's index is its line number less one, and stops at the
 * first bad token.
 */
#include "game/styling/ParticlePositionTable.h"

#include <string>

#include "game/data/TableParsing.h"

namespace game {

engine::IoResult<ParticlePositionTable> ParticlePositionTable::Parse(std::string_view _text, std::string_view _tableName) {
  ParticlePositionTable table;
  std::vector<std::string_view> lines = TableParsing::Split(TableParsing::WithoutByteOrderMark(_text), '\n');
  table.rows.reserve(lines.size());
  for (size_t r = 0; r < lines.size(); ++r) {
    std::vector<int> row;
    for (std::string_view token : TableParsing::Split(lines[r], ' ')) {
      std::optional<int> position = TableParsing::ParseInt(token);
      if (!position) {
        // The token has already failed to parse; trimming only picks the wording, so one made of
        // white space alone is reported as empty.
        std::string_view trimmed = TableParsing::Trim(token);
        std::string what = trimmed.empty() ? "an empty token (two spaces in a row, or an empty row)"
                                           : "token \"" + std::string(trimmed) + "\" is not a number";
        return engine::IoResult<ParticlePositionTable>::Fail(
            engine::IoErrorCode::Corrupt, "particle table \"" + std::string(_tableName) + "\", row " + std::to_string(r) +
                                              " (line " + std::to_string(r + 1) + "): " + what);
      }
      row.push_back(*position);
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace game
