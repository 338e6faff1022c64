/*
 * Turns comma-separated text into a map from category name to index and opacity pairs, and looks
 * opacities up in it. Parse gives up at the first malformed line with an error naming the table
 * and line, so a caller gets a whole table or none.
 */
#include "game/data/TransparencyTable.h"

#include "game/data/TableParsing.h"

namespace game {

using engine::IoErrorCode;

namespace {

engine::IoError Fail(std::string_view _table, size_t _line, std::string_view _what) {
  return {IoErrorCode::Corrupt, TableParsing::Where("transparency", _table, _line, _what)};
}

}  // namespace

engine::IoResult<TransparencyTable> TransparencyTable::Parse(std::string_view _text, std::string_view _tableName) {
  TransparencyTable table;
  std::vector<std::string_view> lines = TableParsing::Split(TableParsing::WithoutByteOrderMark(_text), '\n');
  for (size_t l = 0; l < lines.size(); ++l) {
    size_t line = l + 1;
    std::vector<std::string_view> parts = TableParsing::Split(TableParsing::Trim(lines[l]), ',');
    // Needs Split to return at least one part even for an empty line. Such a line becomes a
    // category with an empty name, so a second one fails as a duplicate.
    std::string name(TableParsing::Trim(parts[0]));
    auto [entry, added] = table.categories.try_emplace(name);
    if (!added) return Fail(_tableName, line, "category \"" + name + "\" is listed twice");
    for (size_t p = 1; p < parts.size(); ++p) {
      std::vector<std::string_view> tokens = TableParsing::Split(TableParsing::Trim(parts[p]), ' ');
      if (tokens[0].empty()) continue;
      std::optional<int> index = TableParsing::ParseInt(tokens[0]);
      if (!index) return Fail(_tableName, line, "item index \"" + std::string(tokens[0]) + "\" is not a number");
      float opacity = DEFAULT_OPACITY;
      if (tokens.size() > 1) {
        std::optional<float> written = TableParsing::ParseFloat(tokens[1]);
        if (!written)
          return Fail(_tableName, line,
                      tokens[1].empty() ? std::string("an empty opacity (two spaces in a row?)")
                                        : "opacity \"" + std::string(tokens[1]) + "\" is not a number");
        opacity = *written;
      }
      // Pairs keep their written order because Opacity returns the first match: "2 0.3, 2 0.7"
      // gives 0.3 for item 2.
      entry->second.emplace_back(*index, opacity);
    }
  }
  return table;
}

std::optional<float> TransparencyTable::Opacity(const std::string& _category, int _index) const {
  auto category = categories.find(_category);
  if (category == categories.end()) return std::nullopt;
  for (const auto& [index, opacity] : category->second)
    if (index == _index) return opacity;
  return std::nullopt;
}

}  // namespace game
