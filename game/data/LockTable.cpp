/*
 * Parses the text of one lock table into a map from category to item costs, and looks costs up in
 * it. Parse works line by line and returns at the first error, so a caller gets a whole table or
 * none.
 */
#include "game/data/LockTable.h"

#include "game/data/TableParsing.h"

namespace game {

using engine::IoErrorCode;

namespace {

engine::IoError Fail(std::string_view _table, size_t _line, std::string_view _what) {
  return {IoErrorCode::Corrupt, TableParsing::Where("lock", _table, _line, _what)};
}

}  // namespace

engine::IoResult<LockTable> LockTable::Parse(std::string_view _text, std::string_view _tableName) {
  LockTable table;
  std::vector<std::string_view> lines = TableParsing::Split(TableParsing::WithoutByteOrderMark(_text), '\n');
  for (size_t l = 0; l < lines.size(); ++l) {
    size_t line = l + 1;
    std::vector<std::string_view> parts = TableParsing::Split(lines[l], ',');
    std::string name(TableParsing::Trim(parts[0]));
    // Added even when no costs follow, so a name alone on its line still counts as a category.
    auto [entry, added] = table.categories.try_emplace(name);
    if (!added) return Fail(_tableName, line, "category \"" + name + "\" is listed twice");
    for (size_t p = 1; p < parts.size(); ++p) {
      // Trimming first keeps the space after a comma from making an empty token: " 100 3 4"
      // becomes 100, 3 and 4. A trailing comma still leaves one empty token, which is refused as a
      // cost.
      std::vector<std::string_view> tokens = TableParsing::Split(TableParsing::Trim(parts[p]), ' ');
      std::optional<int> cost = tokens[0] == "ad" ? std::optional<int>(AD_COST) : TableParsing::ParseInt(tokens[0]);
      if (!cost) return Fail(_tableName, line, "\"" + std::string(tokens[0]) + "\" is not a cost (a number or ad)");
      for (size_t t = 1; t < tokens.size(); ++t) {
        std::optional<int> index = TableParsing::ParseInt(tokens[t]);
        if (!index)
          return Fail(_tableName, line,
                      tokens[t].empty() ? std::string("an empty item index (two spaces in a row?)")
                                        : "item index \"" + std::string(tokens[t]) + "\" is not a number");
        // The map spans all cost groups of the line, so an item listed under two prices fails too.
        if (!entry->second.try_emplace(*index, *cost).second)
          return Fail(_tableName, line, "item " + std::to_string(*index) + " of \"" + name + "\" is listed twice");
      }
    }
  }
  return table;
}

std::optional<int> LockTable::Cost(const std::string& _category, int _index) const {
  auto category = categories.find(_category);
  if (category == categories.end()) return std::nullopt;
  auto item = category->second.find(_index);
  if (item == category->second.end()) return std::nullopt;
  return item->second;
}

}  // namespace game
