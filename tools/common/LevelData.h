#pragma once
// The level buttons of both level-select scenes (content/levels/levels.xml): titles, descriptions and
// the names of their on and off pictures in the "Runtime" atlas.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct LevelEntry {
  std::string Mode;  // Looks or Events
  int Level = 0;
  std::string Title, Description, On, Off;
  int Line = 0;
};

// Throws ContentError with file and line when the data is malformed.
std::vector<LevelEntry> LoadLevels(const std::filesystem::path& _path, const std::string& _displayName);

}  // namespace tools
