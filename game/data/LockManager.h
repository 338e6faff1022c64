#pragma once
// LockManager: whether an item of the pickers is coin-locked now, from the authored lock tables and the
// player's unlock records in the save file.
//
// The tables are process-wide, read-only once built (TableSet). The manager component of the main
// scene (a Singleton, built on the core runtime) owns the authored text assets `lockData` and builds
// from them in its creation step; a failure there stops the start-up with the table's name and line.
// Until then, and in tests, Build can be called directly.
//
// Table index: 7 in the album, 0 for every Events level, the level number in Looks (Looks levels stay
// below 7). The same index keys the unlock records of XMLData.
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/io/IoResult.h"
#include "game/core/Singleton.h"
#include "game/data/GameSceneType.h"
#include "game/data/GameType.h"
#include "game/data/LockTable.h"
#include "game/data/LockType.h"
#include "game/data/TableSet.h"
#include "game/data/TableText.h"

namespace game {

class LockManager : public Singleton<LockManager> {
 public:
  // The authored tables, one text asset per table index.
  std::vector<engine::AssetRef> lockData;
  void Visit(engine::FieldVisitor& _v) override {
    Singleton::Visit(_v);
    _v.Field("lockData", lockData);
  }

  static constexpr int ALBUM_TABLE = 7;

  // Parses every table, in order, into a fresh set that replaces the current one only when all parse.
  static engine::IoStatus Build(std::span<const TableText> _lockData);
  static void Clear() { locks.Clear(); }
  static size_t TableCount() { return locks.Count(); }

  static int TableIndex(GameSceneType _scene, GameType _type, int _level);

  // True when item _index of _category is locked now; then _lock is Coins and _cost the price.
  // Otherwise _lock is None and _cost 0 (items marked ad are free). An index beyond the authored tables
  // is logged as an error and reports not locked.
  static bool IsLocked(GameType _type, GameSceneType _scene, int _level, const std::string& _category, int _index,
                       LockType& _lock, int& _cost);

 protected:
  // Reads and parses every table; a malformed one stops the start-up with its name and line.
  void Awake() override;

 private:
  static inline TableSet<LockTable> locks{"Lock"};
};

}  // namespace game
