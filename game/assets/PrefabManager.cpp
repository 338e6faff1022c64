#include "game/assets/PrefabManager.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/async/WhileAlive.h"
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
  PrefabManager* m = Instance();
  if (!m) co_return;
  engine::Log::Info("Loading prefabs...");
  auto started = std::chrono::steady_clock::now();
  std::vector<std::string> addresses;
  for (const engine::AssetEntry* e : engine::Assets::GetCatalogue().WithLabel("Prefab"))
    if (e->Type == engine::AssetType::Template) addresses.push_back(e->Address);
  for (const std::string& address : addresses) {
    // The start-up check has read every template, so this fails only when a file changed or could not be
    // read since. It costs that one panel: failing the whole load would fail the first scene change and
    // leave the game locked on its first screen, with no panel at all.
    std::shared_ptr<engine::SceneDocument> doc;
    try {
      doc = co_await engine::WhileAlive(m, engine::Assets::LoadTemplate(address));
    } catch (const std::exception& e) {
      engine::Log::Error("Prefab " + Extensions::Color(address, "cyan") + " cannot be loaded: " + e.what());
      continue;
    }
    m->prefabs[doc->RootName()] = doc;
  }
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  engine::Log::Info("Done loading " + Extensions::Color(std::to_string(m->prefabs.size()), "cyan") + " prefabs in " +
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
