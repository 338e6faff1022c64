#pragma once
// LevelList: the levels of both modes as the content lists them (the text asset "Levels",
// content/levels/levels.xml): per level its title (whose two characters backslash and "n" break the
// line), a one-line description and the names of its on and off pictures in the "Runtime" atlas.
//
//   <Levels>
//     <Mode type="Looks">
//       <Level level="1" title="Candy\nPop" description="Sweet pastels..." on="Level Looks 1 On" off="Level Looks 1 Off"/>
//
// The build's validator refuses a malformed list; the game reads it leniently all the same, because a
// level select that shows what it can beats one that does not open: every problem becomes a line in
// Problems ("<file>:<line>: ..."), and what can be used is kept. A level listed twice keeps its first
// entry; missing levels are reported as ranges; an entry without a title or a picture name is kept
// with what it has.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameType.h"

namespace engine {
struct TextAsset;
}

namespace game {

struct LevelEntry {
  GameType Type = GameType::Looks;
  int Level = 0;
  std::string Title;  // as written: the line-break escape is left to the level button
  std::string Description;
  std::string On;
  std::string Off;
  int Line = 0;
};

class LevelList {
 public:
  static constexpr const char* ADDRESS = "Levels";
  // Far beyond any level select; a larger number is a typing mistake, not a level.
  static constexpr int MAX_LEVEL = 999;

  // In file order, one entry per (mode, level).
  std::vector<LevelEntry> Levels;
  // What was wrong with the file, one line each, naming file and line.
  std::vector<std::string> Problems;

  // Never throws: a document that does not parse gives an empty list and one problem.
  static LevelList Parse(std::string_view _xml, const std::string& _file);

  // The entry of a level, or null.
  const LevelEntry* Find(GameType _type, int _level) const;
  // The highest level listed for the mode; 0 for none.
  int LastLevel(GameType _type) const;

  // The game's list, read from the text asset at the first call after the content (re)loads; its
  // problems are logged once, as errors. Without the asset the list is empty and that is logged once.
  static const LevelList& Game();

 private:
  void Add(LevelEntry _entry, const std::string& _file);
  void ReportGaps(const std::string& _file);
};

}  // namespace game
