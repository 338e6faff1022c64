#pragma once
#include <cstdint>

namespace game {

// How an item of the pickers is locked: not at all, behind an advert (authored as "ad", free in this
// game), or behind a coin price.
enum class LockType : int32_t { None = 0, Ad = 1, Coins = 2 };

}  // namespace game
