/*
 * Enters the album scene's manager and its two panels in the component registry, each under its
 * class name, when RegisterGameComponents calls it.
 */
#include "game/album/AlbumComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/album/AlbumManager.h"
#include "game/album/PermissionPanel.h"
#include "game/album/PhotoPanel.h"

namespace game {

void RegisterAlbumComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AlbumManager>("AlbumManager");
  ComponentRegistry::Register<PhotoPanel>("PhotoPanel");
  ComponentRegistry::Register<PermissionPanel>("PermissionPanel");
}

}  // namespace game
