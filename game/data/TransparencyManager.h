#pragma once
// TransparencyManager: the opacity of an item while another category is being picked, from the
// authored transparency tables (table 0 for Events, the level number in Looks).
//
// Like LockManager: process-wide tables, built by the manager component's creation step from its
// `transparencyData` text assets (a failure stops the start-up), or directly in tests.
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/io/IoResult.h"
#include "game/core/Singleton.h"
#include "game/data/GameType.h"
#include "game/data/TableSet.h"
#include "game/data/TableText.h"
#include "game/data/TransparencyTable.h"

namespace game {

class TransparencyManager : public Singleton<TransparencyManager> {
 public:
  // The authored tables, one text asset per table index.
  std::vector<engine::AssetRef> transparencyData;
  void Visit(engine::FieldVisitor& _v) override {
    Singleton::Visit(_v);
    _v.Field("transparencyData", transparencyData);
  }

  static engine::IoStatus Build(std::span<const TableText> _transparencyData);
  static void Clear() { transparency.Clear(); }
  static size_t TableCount() { return transparency.Count(); }

  // True when the item is faded, with its opacity in _value; otherwise _value is
  // TransparencyTable::DEFAULT_OPACITY. An index beyond the authored tables is logged and reports false.
  static bool IsTransparent(GameType _type, int _level, const std::string& _category, int _index, float& _value);

 protected:
  // Reads and parses every table; a malformed one stops the start-up with its name and line.
  void Awake() override;

 private:
  static inline TableSet<TransparencyTable> transparency{"Transparency"};
};

}  // namespace game
