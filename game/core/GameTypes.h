#pragma once
// Enumerations shared across the game, and their value names for authored fields. The save file's own
// enumerations (mode, scene, lock) live with it in game/data.
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "game/data/GameSceneType.h"
#include "game/data/GameType.h"
#include "game/data/LockType.h"

namespace game {

enum class MessageType : int32_t { Neutral = 0, Positive = 1, Negative = 2 };
enum class ZoomType : int32_t { None = 0, Body = 1, Head = 2, Legs = 3, Feet = 4, HandRight = 5, HandLeft = 6 };


}  // namespace game

template <>
struct engine::EnumNames<game::GameType> {
  static constexpr const char* Names[] = {"Looks", "Events"};
};
template <>
struct engine::EnumNames<game::GameSceneType> {
  static constexpr const char* Names[] = {"Makeup", "Dressup", "EndScreen", "Album"};
};
template <>
struct engine::EnumNames<game::LockType> {
  static constexpr const char* Names[] = {"None", "Ad", "Coins"};
};
template <>
struct engine::EnumNames<game::MessageType> {
  static constexpr const char* Names[] = {"Neutral", "Positive", "Negative"};
};
template <>
struct engine::EnumNames<game::ZoomType> {
  static constexpr const char* Names[] = {"None", "Body", "Head", "Legs", "Feet", "HandRight", "HandLeft"};
};
