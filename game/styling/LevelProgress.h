#pragma once
// What leaving the end screen forward records: the next level of the mode when this one was passed
// (with the level select's highlight on it), the level select's score reminder after a failed Events
// level, and a rating reminder, at most once per level, out of the bits of AutoRate.
//
// Progress values are only ever written inside 1..LEVEL_COUNT. A save file may hold anything (0, a
// negative number, a level past the last), so the highest unlocked level is read into that range first:
// level 1 is always playable, and playing it still unlocks level 2 after such a file.
#include "game/core/GameTypes.h"

namespace game {

class Session;

struct LevelProgress {
  // Levels per mode: the six events of the item rule, and as many free-styling looks.
  static constexpr int LEVEL_COUNT = 6;

  // The highest unlocked level of the mode as the save file has it, read into 1..LEVEL_COUNT; a value
  // outside is logged and counts as the nearest end.
  static int LastUnlocked(GameType _type);
  // The rating reminder bit of a level: bit (level - 1) of AutoRate; 0 for a level outside the range.
  static int RateBit(int _level);

  // Records the session's level as played with this Events score (ignored in Looks) and reward, and
  // saves when anything stored changed.
  static void Record(Session& _session, float _score, int _reward);
};

}  // namespace game
