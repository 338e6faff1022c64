#pragma once
// TableSet<Table>: the authored tables of one manager (lock, transparency), one per table index, built
// once at start and read-only after.
//
// Both managers build theirs the same way: the text assets named by their authored list are read at
// once (the managers' creation step cannot wait), each is parsed with Table::Parse, and either every
// table parses and the new set replaces the old one, or the first failure is logged and returned and
// the old set stays. From a manager's creation step that failure stops the start-up (ContentError) with
// the table's name and line.
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/io/IoResult.h"
#include "game/data/TableText.h"

namespace game {

template <class Table>
class TableSet {
 public:
  // _kind names the tables in log lines: "Lock", "Transparency".
  explicit TableSet(const char* _kind) : kind(_kind) {}

  engine::IoStatus Build(std::span<const TableText> _texts) {
    std::vector<Table> built;
    built.reserve(_texts.size());
    for (const TableText& text : _texts) {
      engine::IoResult<Table> parsed = Table::Parse(text.Text, text.Name);
      if (!parsed) {
        engine::Log::Error(parsed.Error().Message);
        return parsed.Error();
      }
      built.push_back(std::move(parsed).Value());
    }
    tables = std::move(built);
    return {};
  }

  // The creation step of a manager: reads the authored text assets and builds, or stops the start-up.
  void BuildOrStop(const std::vector<engine::AssetRef>& _assets) {
    std::vector<TableText> texts;
    texts.reserve(_assets.size());
    for (const engine::AssetRef& ref : _assets) {
      auto text = std::static_pointer_cast<engine::TextAsset>(engine::Assets::LoadNow(ref.Address, engine::AssetType::Text));
      texts.push_back({ref.Address, text->Text});
    }
    if (engine::IoStatus built = Build(texts); !built) throw engine::ContentError(built.Error().Message);
  }

  // The table at an index, or nullptr (logged) for an index beyond the authored list.
  const Table* At(int _index) const {
    if (_index >= 0 && size_t(_index) < tables.size()) return &tables[size_t(_index)];
    engine::Log::Error(std::string(kind) + " table <color=cyan>" + std::to_string(_index) + "</color> does not exist (" +
                       std::to_string(tables.size()) + " tables)");
    return nullptr;
  }

  void Clear() { tables.clear(); }
  size_t Count() const { return tables.size(); }

 private:
  const char* kind;
  std::vector<Table> tables;
};

}  // namespace game
