/*
 * Reads the level buttons of both modes into one flat list, in file order, and derives body names
 * and level numbers from it. LoadLevels stops at the first fault, so each mode in its result is
 * numbered from 1 without gaps.
 */
#include "tools/common/LevelData.h"

#include <set>

#include "tools/common/XmlFile.h"

namespace tools {

std::vector<LevelEntry> LoadLevels(const std::filesystem::path& _path, const std::string& _displayName) {
  XmlFile file(_path, _displayName);
  auto root = file.Root();
  if (std::string(root.name()) != "Levels") file.Fail(root, "root element must be <Levels>");
  std::vector<LevelEntry> out;
  std::set<std::string> modes;
  for (auto mode : root.children("Mode")) {
    std::string m = mode.attribute("type").value();
    if (m != "Looks" && m != "Events") file.Fail(mode, "Mode type must be Looks or Events");
    if (!modes.insert(m).second) file.Fail(mode, "mode " + m + " is listed twice");
    // Numbering starts again at 1 for each mode.
    int expected = 1;
    for (auto l : mode.children()) {
      if (l.type() != pugi::node_element) continue;
      if (std::string(l.name()) != "Level") file.Fail(l, "expected <Level .../>");
      LevelEntry e;
      e.Mode = m;
      // A missing number becomes -1, which can't equal the expected number, so the order check
      // below reports it.
      e.Level = l.attribute("level").as_int(-1);
      e.Title = l.attribute("title").value();
      e.Description = l.attribute("description").value();
      e.On = l.attribute("on").value();
      e.Off = l.attribute("off").value();
      e.Line = file.LineOf(l);
      if (e.Level != expected) file.Fail(l, "levels must be numbered 1, 2, 3... in order; expected " + std::to_string(expected));
      if (e.Title.empty() || e.Description.empty()) file.Fail(l, "a level needs a title and a description");
      if (e.On.empty() || e.Off.empty()) file.Fail(l, "a level needs its on and off sprite names");
      ++expected;
      out.push_back(e);
    }
  }
  // Other mode names and repeats have already failed, so a count of two means one Looks and one
  // Events.
  if (modes.size() != 2) file.Fail(root, "both modes, Looks and Events, need their levels");
  return out;
}

std::string BodySprite(int _level) { return "Body " + std::to_string(_level); }

std::vector<int> LevelNumbers(const std::vector<LevelEntry>& _levels) {
  // The set sorts and removes repeats: Looks 1, 2, 3 and Events 1, 2 give 1, 2, 3.
  std::set<int> numbers;
  for (auto& l : _levels) numbers.insert(l.Level);
  return {numbers.begin(), numbers.end()};
}

}  // namespace tools
