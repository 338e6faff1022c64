#pragma once
// The record of the photo panel: the photo just taken (24-bit RGB at the usable pixel size). Shared with
// whoever took it, so a photo panel opened again after the permission panel shows the same pixels.
#include <memory>

#include "engine/io/Texture.h"
#include "game/ui/FullscreenPanelData.h"

namespace game {

struct PhotoPanelData : FullscreenPanelData {
  std::shared_ptr<engine::Texture> Photo;
};

}  // namespace game
