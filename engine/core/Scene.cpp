/*
 * Keeps a scene's list of root objects and finds objects by path from them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Scene::AddRoot(GameObject* _o) { roots.push_back(_o); }

void Scene::RemoveRoot(GameObject* _o) { roots.erase(std::remove(roots.begin(), roots.end(), _o), roots.end()); }

GameObject* Scene::Find(const std::string& _path) const {
  size_t slash = _path.find('/');
  std::string head = _path.substr(0, slash);
  for (GameObject* r : roots)
    if (r->Name() == head) {
      if (slash == std::string::npos) return r;
      // A root that has the right name but lacks the rest does not end the search, since roots may
      // share a name.
      if (GameObject* o = r->Find(std::string_view(_path).substr(slash + 1))) return o;
    }
  return nullptr;
}

}  // namespace engine
