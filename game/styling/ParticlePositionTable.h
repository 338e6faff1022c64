#pragma once
// ParticlePositionTable: which of a layer's particle positions each item's burst uses, per level.
//
// Text: one row per line feed; row 0 serves Events, row r Looks level r. A row is split at every single
// space into tokens, each a decimal integer (white space around it is allowed, an empty token is not:
// two spaces in a row or an empty row are errors). Token k is the position for item k + 1, so the row
// "2 0 1" sends the bursts of items 1, 2 and 3 to positions 2, 0 and 1.
#include <string_view>
#include <vector>

#include "engine/io/IoResult.h"

namespace game {

class ParticlePositionTable {
 public:
  // A token that is not a number fails with the table's name, the row and the token.
  static engine::IoResult<ParticlePositionTable> Parse(std::string_view _text, std::string_view _tableName);

  // Row _row, or nullptr beyond the table.
  const std::vector<int>* Row(int _row) const {
    return _row >= 0 && size_t(_row) < rows.size() ? &rows[size_t(_row)] : nullptr;
  }
  int RowCount() const { return int(rows.size()); }

 private:
  std::vector<std::vector<int>> rows;
};

}  // namespace game
