#pragma once
// The record of a coin unlock, filled by the item picker when the player taps a coin-locked item.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "game/data/GameSceneType.h"
#include "game/data/GameType.h"
#include "game/ui/FullscreenPanelData.h"

namespace game {

struct CoinsForItemPanelData : FullscreenPanelData {
  int Cost = 0;                                  // the item's price from the lock table
  int Level = 0;                                 // the session level; the panel rewrites it to the lock-table index
  GameType Type = GameType::Looks;               // the session mode
  GameSceneType SceneType = GameSceneType::Makeup;  // the session scene (makeup, dress-up or album)
  std::string Category;                          // the item's category name
  int Index = 0;                                 // the item's index within the category (1-based)
  engine::Ref<engine::Image> IconCopy;           // the item's picture in the picker (a handle: the picker may go)
  engine::Vector3 CoinDestination;               // world position of the item's toggle; the coin flies there
  std::function<void()> OnComplete;              // runs once the unlock is saved, before the panel closes
};

}  // namespace game
