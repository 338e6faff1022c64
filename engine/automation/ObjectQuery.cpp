/*
 * Turns a slash-separated path into a list of names, then walks the object trees for matches. Each
 * visited object is tested from its own name upward through its parents, so the walk carries no
 * path state. A malformed path gives the same empty result as no match.
 */
#include "engine/automation/ObjectQuery.h"

#include "engine/automation/Excerpt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

void Collect(GameObject* _o, const std::vector<std::string>& _parts, bool _anchored, bool _inactive,
             std::vector<GameObject*>& _out) {
  // Returning here also skips the whole subtree.
  if (_o->IsDestroying()) return;
  if (!_inactive && !_o->ActiveInHierarchy()) return;  // nothing below an inactive object is active
  if (ObjectQuery::Matches(_o, _parts, _anchored)) _out.push_back(_o);
  for (GameObject* c : _o->Children()) Collect(c, _parts, _anchored, _inactive, _out);
}

}  // namespace

bool ObjectQuery::Parse(std::string_view _path, std::vector<std::string>& _parts, bool& _anchored, std::string& _error) {
  _parts.clear();
  _anchored = !_path.empty() && _path.front() == '/';
  if (_anchored) _path.remove_prefix(1);
  if (_path.empty()) {
    _error = "an empty path";
    return false;
  }
  size_t start = 0;
  while (true) {
    size_t slash = _path.find('/', start);
    std::string_view part = _path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Catches "A//B", "//A" and a trailing slash: for "A/" the second pass starts at the end and
    // yields an empty part. Names split earlier remain in _parts on failure.
    if (part.empty()) {
      _error = "an empty name in the path '" + Excerpt(_path) + "'";
      return false;
    }
    _parts.emplace_back(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool ObjectQuery::Matches(const GameObject* _o, const std::vector<std::string>& _parts, bool _anchored) {
  const GameObject* at = _o;
  // For "Picker/Item 3", index 1 checks _o and index 0 its parent; a null parent means the path is
  // longer than the object's depth.
  for (size_t i = _parts.size(); i-- > 0;) {
    if (!at || at->Name() != _parts[i]) return false;
    at = at->Parent();
  }
  // Here at is the parent of the object matching the first name, so null means that object is a
  // root.
  return !_anchored || at == nullptr;
}

std::vector<GameObject*> ObjectQuery::FindAll(std::string_view _path, bool _includeInactive) {
  std::vector<GameObject*> out;
  std::vector<std::string> parts;
  bool anchored;
  std::string error;
  if (!Parse(_path, parts, anchored, error)) return out;
  for (Scene* s : SceneManager::Scenes())
    for (GameObject* root : s->RootObjects()) Collect(root, parts, anchored, _includeInactive, out);
  return out;
}

GameObject* ObjectQuery::Find(std::string_view _path) {
  std::vector<GameObject*> all = FindAll(_path);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
