#pragma once
// PrefabManager: loads every template labelled "Prefab" once, during the first scene change, and hands
// them out by their root object's name. A template that cannot be loaded is logged and left out; the
// others still load.
#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/SceneFile.h"
#include "game/core/Singleton.h"

namespace game {

class PrefabManager : public Singleton<PrefabManager> {
 public:
  // The template registered under _name, or null (before the load, or for an unknown name).
  static std::shared_ptr<engine::SceneDocument> GetPrefab(const std::string& _name);
  static size_t Count();

 protected:
  void Awake() override;

 private:
  static engine::Task<> LoadPrefabs();
  std::map<std::string, std::shared_ptr<engine::SceneDocument>> prefabs;
};

}  // namespace game
