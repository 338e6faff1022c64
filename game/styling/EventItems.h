#pragma once
// Which items suit the event of the session's Events level. Each category offers three items per event,
// in level order (items 1 to 3 for level 1, ... 16 to 18 for level 6), and the six events repeat from
// item 19. The item layers count good and bad choices with it; the end screen scores with the same rule.
namespace game {

// With _level and _index as given: whole-number division and remainder truncate toward zero, so index
// 0 counts as level 1.
constexpr bool IsItemGoodForEvent(int _level, int _index) { return _level == ((_index - 1) / 3) % 6 + 1; }

// For the session's level.
bool IsItemGoodForThisEvent(int _index);

}  // namespace game
