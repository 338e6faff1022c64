#pragma once
// Enumerations shared across the game. Their value names are also used as text ("LS " + GameType name).
#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace game {

enum class GameType : int32_t { Looks = 0, Events = 1 };
enum class GameSceneType : int32_t { Makeup = 0, Dressup = 1, EndScreen = 2, Album = 3 };
enum class LockType : int32_t { None = 0, Ad = 1, Coins = 2 };
enum class MessageType : int32_t { Neutral = 0, Positive = 1, Negative = 2 };
enum class ZoomType : int32_t { None = 0, Body = 1, Head = 2, Legs = 3, Feet = 4, HandRight = 5, HandLeft = 6 };

inline const char* NameOf(GameType _t) { return _t == GameType::Looks ? "Looks" : "Events"; }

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
