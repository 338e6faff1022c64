#include "game/assets/PrefabManager.h"

#include <chrono>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/core/GameScene.h"
#include "game/ui/Extensions.h"

namespace game {

void PrefabManager::Awake() {
  if (!SingletonAwake()) return;
  prefabs.clear();
  GameScene::RegisterAwakeWork([] { return LoadPrefabs(); });
}

engine::Task<> PrefabManager::LoadPrefabs() {
  engine::Log::Info("Loading prefabs...");
  auto started = std::chrono::steady_clock::now();
  co_await engine::Assets::LoadAllWithLabel("Prefab", engine::AssetType::Template,
                                            [](const engine::AssetEntry&, std::shared_ptr<void> _asset) {
                                              auto doc = std::static_pointer_cast<engine::SceneDocument>(_asset);
                                              if (PrefabManager* m = Instance()) m->prefabs[doc->RootName()] = doc;
                                            });
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  engine::Log::Info("Done loading " + Extensions::Color(std::to_string(Count()), "cyan") + " prefabs in " +
                    Extensions::Color(std::to_string(ms), "cyan") + "ms");
}

std::shared_ptr<engine::SceneDocument> PrefabManager::GetPrefab(const std::string& _name) {
  PrefabManager* m = Instance();
  if (!m) return nullptr;
  auto it = m->prefabs.find(_name);
  return it == m->prefabs.end() ? nullptr : it->second;
}

size_t PrefabManager::Count() { return Instance() ? Instance()->prefabs.size() : 0; }

}  // namespace game
