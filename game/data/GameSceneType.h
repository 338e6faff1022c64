#pragma once
#include <cstdint>

namespace game {

// Which styling scene a session is in or heads to; the album sets Album.
enum class GameSceneType : int32_t { Makeup = 0, Dressup = 1, EndScreen = 2, Album = 3 };

}  // namespace game
