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

// Each level number has its own model, in either mode: the makeup, dress-up and end screens show the body
// "Body <level>" of the atlas "Defaults" (tools/README.md). "Body" is level 1's, under its old name.
std::string BodySprite(int _level);
constexpr const char* FIRST_BODY_ALIAS = "Body";
// The level numbers the levels use, each once, in order.
std::vector<int> LevelNumbers(const std::vector<LevelEntry>& _levels);

}  // namespace tools
