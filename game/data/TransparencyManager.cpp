#include "game/data/TransparencyManager.h"

#include "engine/core/Log.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneFile.h"

namespace game {

void TransparencyManager::Awake() {
  if (!SingletonAwake()) return;
  std::vector<TableText> tables;
  for (const engine::AssetRef& ref : transparencyData) {
    auto text = std::static_pointer_cast<engine::TextAsset>(engine::Assets::LoadNow(ref.Address, engine::AssetType::Text));
    tables.push_back({ref.Address, text->Text});
  }
  if (engine::IoStatus built = Build(tables); !built) throw engine::ContentError(built.Error().Message);
}


engine::IoStatus TransparencyManager::Build(std::span<const TableText> _transparencyData) {
  std::vector<TransparencyTable> built;
  built.reserve(_transparencyData.size());
  for (const TableText& table : _transparencyData) {
    engine::IoResult<TransparencyTable> parsed = TransparencyTable::Parse(table.Text, table.Name);
    if (!parsed) {
      engine::Log::Error(parsed.Error().Message);
      return parsed.Error();
    }
    built.push_back(std::move(parsed).Value());
  }
  transparency = std::move(built);
  return {};
}

bool TransparencyManager::IsTransparent(GameType _type, int _level, const std::string& _category, int _index,
                                        float& _value) {
  _value = TransparencyTable::DEFAULT_OPACITY;
  int t = _type == GameType::Events ? 0 : _level;
  if (t < 0 || size_t(t) >= transparency.size()) {
    engine::Log::Error("Transparency table <color=cyan>" + std::to_string(t) + "</color> does not exist (" +
                       std::to_string(transparency.size()) + " tables)");
    return false;
  }
  std::optional<float> opacity = transparency[size_t(t)].Opacity(_category, _index);
  if (!opacity) return false;
  _value = *opacity;
  return true;
}

}  // namespace game
