#pragma once
// One authored transparency table: per category name, the items drawn see-through while another
// category is picked, each with its opacity.
//
// Text: one line per category, "Name, index [opacity], index [opacity] ...", e.g.
//   Jacheta, 2, 5 0.3
// fades item 2 of "Jacheta" to DEFAULT_OPACITY (0.5) and item 5 to 0.3. A part whose first token is
// empty (a trailing comma) is skipped; tokens after the opacity are ignored. Lines are split as in the
// lock table, so the same rules hold for a final line feed and repeated names. An index may be listed
// twice; the first listing wins at lookup.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/IoResult.h"

namespace game {

class TransparencyTable {
 public:
  // The opacity of a faded item when none is written: ItemLayer's ALPHA_TRANSPARENT.
  static constexpr float DEFAULT_OPACITY = 0.5f;

  static engine::IoResult<TransparencyTable> Parse(std::string_view _text, std::string_view _tableName);

  bool HasCategory(const std::string& _category) const { return categories.count(_category) != 0; }
  // The opacity of the first pair listing _index, or nullopt when the item is not listed.
  std::optional<float> Opacity(const std::string& _category, int _index) const;
  size_t CategoryCount() const { return categories.size(); }

 private:
  std::unordered_map<std::string, std::vector<std::pair<int, float>>> categories;
};

}  // namespace game
