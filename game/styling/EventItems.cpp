/*
 * Applies the event rule to the current session's level.
 */
#include "game/styling/EventItems.h"

#include "game/styling/CurrentSession.h"

namespace game {

bool IsItemGoodForThisEvent(int _index) { return IsItemGoodForEvent(CurrentSession().Level, _index); }

}  // namespace game
