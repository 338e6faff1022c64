#pragma once
// A scene: a named set of root objects. The main scene is resident; game scenes are loaded on top of it
// from content files and unloaded again (see SceneManager).
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& Name() const { return name; }
  bool IsLoaded() const { return loaded; }
  const std::vector<GameObject*>& RootObjects() const { return roots; }
  // Finds an object by path from this scene's roots ("Canvas/Start").
  GameObject* Find(const std::string& _path) const;

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class SceneDocument;
  explicit Scene(std::string _name) : name(std::move(_name)) {}
  void AddRoot(GameObject* _o);
  void RemoveRoot(GameObject* _o);

  std::string name;
  bool loaded = false;
  std::vector<GameObject*> roots;  // owned
};

}  // namespace engine
