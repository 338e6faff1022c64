#pragma once
// The record of a coin award: how many coins, where the amount label starts, and what follows the award.
#include <string>

#include "engine/core/Math.h"
#include "game/ui/FullscreenPanelData.h"

namespace game {

struct CoinAwardPanelData : FullscreenPanelData {
  int Amount = 0;              // coins awarded; shown and counted down
  engine::Vector3 Position;    // world position the amount label starts from (z unused)
  std::string LoadOnDone;      // scene to load when the award is done; empty: the panel closes instead
};

}  // namespace game
