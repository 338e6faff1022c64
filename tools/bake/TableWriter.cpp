/*
 * Turns what the category art knows about each item into table text and stores it under the
 * content folder. Both builders count items from 1, make a look from level, index and the
 * category's salt, and ask the art about that look. The text follows the formats that
 * ParseParticleTable and ParseTransparencyTable read back.
 */
#include "tools/bake/TableWriter.h"

#include <set>
#include <sstream>

#include "tools/art/CategoryArt.h"
#include "tools/common/Files.h"

namespace tools {

namespace {

int CountFor(const ItemConfig& _item, int _table) {
  // Entry 0 is counted by its Events items alone here; a table number past the last level gives 0,
  // so the category's line holds just its name.
  if (_table == 0) return _item.levels[0].EventsCount;
  return _table < int(_item.levels.size()) ? _item.levels[size_t(_table)].LooksCount : 0;
}

}  // namespace

std::string ParticleTableText(const ItemConfig& _item) {
  const CategoryArt* art = FindCategoryArt(_item.Name);
  if (!art || _item.tag == "Album") return "";
  std::ostringstream o;
  for (size_t l = 0; l < _item.levels.size(); ++l) {
    if (l) o << '\n';
    int n = _item.CountAtSheetLevel(int(l));
    for (int i = 1; i <= n; ++i) {
      int spot = art->ParticleSpot(LookFor(int(l), i, SaltOf(_item.Name)));
      // One item without a spot drops the whole table, and WriteTables then writes no file for the
      // category.
      if (spot < 0) return "";
      o << (i > 1 ? " " : "") << spot;
    }
  }
  return o.str();
}

std::string TransparencyTableText(const std::vector<ItemConfig>& _items, int _table) {
  std::set<std::string> faded;
  for (auto& item : _items)
    for (auto& t : item.transparents) faded.insert(t);
  std::ostringstream o;
  bool first = true;
  for (auto& item : _items) {
    if (!faded.count(item.Name)) continue;
    const CategoryArt* art = FindCategoryArt(item.Name);
    if (!art) continue;
    if (!first) o << '\n';
    first = false;
    o << item.Name;
    for (int i = 1; i <= CountFor(item, _table); ++i) {
      double v = art->CoverFade(LookFor(_table, i, SaltOf(item.Name)));
      // A fade of 0 or less leaves the item out, and 0.5 is written as a bare index because the
      // parser assumes it. Fades of 0, 0.5 and 0.7 for items 1 to 3 give "Name, 2, 3 0.7".
      if (v <= 0) continue;
      o << ", " << i;
      if (v != 0.5) o << ' ' << v;
    }
  }
  return o.str();
}

std::vector<std::string> WriteTables(const std::filesystem::path& _content, const std::vector<ItemConfig>& _items) {
  std::vector<std::string> written;
  for (auto& item : _items) {
    auto text = ParticleTableText(item);
    if (text.empty()) continue;
    std::string file = "tables/Particles " + item.Name + ".txt";
    WriteFileIfChanged(_content / file, text);
    written.push_back(file);
  }
  for (int t = 0; t <= 6; ++t) {
    std::string file = "tables/Transparency Table " + std::to_string(t) + ".txt";
    WriteFileIfChanged(_content / file, TransparencyTableText(_items, t));
    written.push_back(file);
  }
  return written;
}

}  // namespace tools
