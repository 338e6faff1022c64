/*
 * Answers opacity lookups from one process-wide set of tables, filled by Awake from the
 * component's assets or by a direct Build call; the game type and level pick the table, which then
 * finds the item.
 */
#include "game/data/TransparencyManager.h"

namespace game {

void TransparencyManager::Awake() {
  if (!SingletonAwake()) return;
  transparency.BuildOrStop(transparencyData);
}

engine::IoStatus TransparencyManager::Build(std::span<const TableText> _transparencyData) {
  return transparency.Build(_transparencyData);
}

bool TransparencyManager::IsTransparent(GameType _type, int _level, const std::string& _category, int _index,
                                        float& _value) {
  // Set before the early returns, so _value is defined on a false result too.
  _value = TransparencyTable::DEFAULT_OPACITY;
  const TransparencyTable* table = transparency.At(_type == GameType::Events ? 0 : _level);
  if (!table) return false;
  std::optional<float> opacity = table->Opacity(_category, _index);
  if (!opacity) return false;
  _value = *opacity;
  return true;
}

}  // namespace game
