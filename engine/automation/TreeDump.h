#pragma once
// The object tree of every loaded scene as JSON, for the script driver's `dump`:
//
//   {"frame": N, "time": seconds, "screen": {"width", "height", "canvasScale"},
//    "scenes": [{"name", "objects": [object...]}]}
//   object: {"name", "path", "active" (in the hierarchy), "activeSelf",
//            "rect": {"x", "y", "width", "height"} (world bounds, design units, y up),
//            "state": {...what the object shows, see VisibleState...},
//            "components": [{"type", "enabled", "fields": {...authored fields...}, "state": {...}}],
//            "children": [object...]}
#include <string>

namespace engine {

class TreeDump {
 public:
  static std::string ToJson();
  // Writes the dump to _path (relative paths from the current directory), creating missing folders.
  static bool WriteFile(const std::string& _path, std::string& _error);
};

}  // namespace engine
