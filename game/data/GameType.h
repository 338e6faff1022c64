#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The two modes. The value names are text too: "LS " + name is the mode's level-select scene, and the
// album file stores a photo's mode by name.
enum class GameType : int32_t { Looks = 0, Events = 1 };

constexpr std::string_view ToString(GameType _type) { return _type == GameType::Events ? "Events" : "Looks"; }

constexpr std::optional<GameType> ParseGameType(std::string_view _text) {
  if (_text == "Looks") return GameType::Looks;
  if (_text == "Events") return GameType::Events;
  return std::nullopt;
}

}  // namespace game
