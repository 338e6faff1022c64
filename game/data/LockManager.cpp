/*
 * Answers whether an item costs coins now, by looking up its authored price and then the player's
 * unlock record under the same table index.
 */
#include "game/data/LockManager.h"

#include "game/data/XMLData.h"

namespace game {

void LockManager::Awake() {
  if (!SingletonAwake()) return;
  locks.BuildOrStop(lockData);
}

engine::IoStatus LockManager::Build(std::span<const TableText> _lockData) { return locks.Build(_lockData); }

int LockManager::TableIndex(GameSceneType _scene, GameType _type, int _level) {
  // Tested before the mode, so an Events session in the album uses table 7, not 0.
  if (_scene == GameSceneType::Album) return ALBUM_TABLE;
  return _type == GameType::Events ? 0 : _level;
}

bool LockManager::IsLocked(GameType _type, GameSceneType _scene, int _level, const std::string& _category, int _index,
                           LockType& _lock, int& _cost) {
  _lock = LockType::None;
  _cost = 0;
  int t = TableIndex(_scene, _type, _level);
  const LockTable* table = locks.At(t);
  if (!table) return false;
  std::optional<int> cost = table->Cost(_category, _index);
  // Unlisted, zero-cost and ad items return before the unlock records are consulted.
  if (!cost || *cost == 0 || *cost == LockTable::AD_COST) return false;
  if (XMLData::IsUnlocked(t, _category, _index)) return false;
  _lock = LockType::Coins;
  _cost = *cost;
  return true;
}

}  // namespace game
