#pragma once
// Finds objects by the names of the last elements of their path: "Next" is any object named Next,
// "Picker/Item 3" an object named "Item 3" whose parent is named Picker. A leading "/" anchors the path
// at a root object ("/Canvas/Next"). Matches come in hierarchy order: scenes in load order (the main
// scene, with its open panels, first), roots in order, then depth-first, parents before children.
// Objects being destroyed never match.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class ObjectQuery {
 public:
  // Splits and checks a path; false (with a reason) for an empty path or an empty element.
  static bool Parse(std::string_view _path, std::vector<std::string>& _parts, bool& _anchored, std::string& _error);

  // Every match; only objects active in the hierarchy unless _includeInactive.
  static std::vector<GameObject*> FindAll(std::string_view _path, bool _includeInactive = false);
  // The first active match, or nullptr.
  static GameObject* Find(std::string_view _path);
  // Whether _o is named by the path.
  static bool Matches(const GameObject* _o, const std::vector<std::string>& _parts, bool _anchored);
};

}  // namespace engine
