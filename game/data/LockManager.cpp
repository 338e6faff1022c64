#include "game/data/LockManager.h"

#include "engine/core/Log.h"
#include "game/data/XMLData.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneFile.h"

namespace game {

void LockManager::Awake() {
  if (!SingletonAwake()) return;
  std::vector<TableText> tables;
  for (const engine::AssetRef& ref : lockData) {
    auto text = std::static_pointer_cast<engine::TextAsset>(engine::Assets::LoadNow(ref.Address, engine::AssetType::Text));
    tables.push_back({ref.Address, text->Text});
  }
  if (engine::IoStatus built = Build(tables); !built) throw engine::ContentError(built.Error().Message);
}


engine::IoStatus LockManager::Build(std::span<const TableText> _lockData) {
  std::vector<LockTable> built;
  built.reserve(_lockData.size());
  for (const TableText& table : _lockData) {
    engine::IoResult<LockTable> parsed = LockTable::Parse(table.Text, table.Name);
    if (!parsed) {
      engine::Log::Error(parsed.Error().Message);
      return parsed.Error();
    }
    built.push_back(std::move(parsed).Value());
  }
  locks = std::move(built);
  return {};
}

int LockManager::TableIndex(GameSceneType _scene, GameType _type, int _level) {
  if (_scene == GameSceneType::Album) return ALBUM_TABLE;
  return _type == GameType::Events ? 0 : _level;
}

bool LockManager::IsLocked(GameType _type, GameSceneType _scene, int _level, const std::string& _category, int _index,
                           LockType& _lock, int& _cost) {
  _lock = LockType::None;
  _cost = 0;
  int t = TableIndex(_scene, _type, _level);
  if (t < 0 || size_t(t) >= locks.size()) {
    engine::Log::Error("Lock table <color=cyan>" + std::to_string(t) + "</color> does not exist (" +
                       std::to_string(locks.size()) + " tables)");
    return false;
  }
  std::optional<int> cost = locks[size_t(t)].Cost(_category, _index);
  if (!cost || *cost == 0 || *cost == LockTable::AD_COST) return false;
  if (XMLData::IsUnlocked(t, _category, _index)) return false;
  _lock = LockType::Coins;
  _cost = *cost;
  return true;
}

}  // namespace game
