#pragma once
// The record of the permission panel. With a Photo (the end screen's export) closing the panel opens a
// new photo panel on that photo; without one (the album's exports) it simply closes.
#include <memory>

#include "engine/io/Texture.h"
#include "game/ui/FullscreenPanelData.h"

namespace game {

struct PermissionPanelData : FullscreenPanelData {
  std::shared_ptr<engine::Texture> Photo;
};

}  // namespace game
