#pragma once
// One authored lock table: per category name, the item indices that cost something and their cost.
//
// Text: one line per category, "Name, cost index index ..., cost index ...", e.g.
//   Rochie, 100 3 4, ad 7
// prices items 3 and 4 of "Rochie" at 100 coins and marks item 7 as ad (cost -1). Every piece between
// line feeds is a line, an empty one too (it names the empty category), so a text that ends with a line
// feed is fine but two empty lines repeat a name. A repeated name, a repeated index within a category,
// an empty token or a token that is not a number fails with the table's name and the line.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/io/IoResult.h"

namespace game {

class LockTable {
 public:
  static constexpr int AD_COST = -1;

  static engine::IoResult<LockTable> Parse(std::string_view _text, std::string_view _tableName);

  bool HasCategory(const std::string& _category) const { return categories.count(_category) != 0; }
  // The listed cost, or nullopt when the category or the index is not listed (free).
  std::optional<int> Cost(const std::string& _category, int _index) const;
  size_t CategoryCount() const { return categories.size(); }

 private:
  std::unordered_map<std::string, std::unordered_map<int, int>> categories;
};

}  // namespace game
