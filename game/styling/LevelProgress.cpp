#include "game/styling/LevelProgress.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/core/Session.h"
#include "game/data/XMLData.h"
#include "game/styling/Scoring.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

const char* UnlockedName(GameType _type) { return _type == GameType::Events ? "LastEventsUnlocked" : "LastLooksUnlocked"; }

void SetLastUnlocked(GameType _type, int _level) {
  if (_type == GameType::Events)
    XMLData::SetLastEventsUnlocked(_level);
  else
    XMLData::SetLastLooksUnlocked(_level);
}

}  // namespace

int LevelProgress::LastUnlocked(GameType _type) {
  int stored = _type == GameType::Events ? XMLData::LastEventsUnlocked() : XMLData::LastLooksUnlocked();
  int level = std::clamp(stored, 1, LEVEL_COUNT);
  if (level != stored)
    engine::Log::Error(std::string(UnlockedName(_type)) + " of the save file is " + Extensions::Color(stored, "cyan") +
                       ", outside 1.." + std::to_string(LEVEL_COUNT) + ": counted as " + Extensions::Color(level, "cyan"));
  return level;
}

int LevelProgress::RateBit(int _level) { return _level >= 1 && _level <= LEVEL_COUNT ? 1 << (_level - 1) : 0; }

void LevelProgress::Record(Session& _session, float _score, int _reward) {
  const int level = _session.Level;
  const bool events = _session.Type == GameType::Events;
  const int last = LastUnlocked(_session.Type);
  bool changed = false;

  // The next level opens when this one is the newest and was completed (Looks) or passed (Events). The
  // last level has no next one: its count stays, and nothing is highlighted.
  bool passed = !events || _score >= Scoring::PASS_SCORE;
  if (level == last && passed && last < LEVEL_COUNT) {
    SetLastUnlocked(_session.Type, last + 1);
    _session.HighlightLevel = last + 1;
    changed = true;
  }
  // A failed Events level that holds the player back: the level select points at the locked level.
  if (events && !passed && level == last) _session.RemindOfScore = true;

  // Rating reminders: after the odd Looks levels past the first with any reward, and after the even
  // Events levels played perfectly.
  bool due = events ? _reward == Scoring::EVENTS_PERFECT_REWARD && level % 2 == 0
                    : _reward >= 1 && level != 1 && level % 2 == 1;
  int bit = RateBit(level);
  if (due && bit != 0 && (XMLData::AutoRate() & bit) != 0) {
    _session.RemindOfRate = true;
    XMLData::SetAutoRate(XMLData::AutoRate() - bit);
    changed = true;
  }

  // A failed save logs itself and leaves the former file whole; memory keeps the progress for the next one.
  if (changed) (void)XMLData::Save();
}

}  // namespace game
