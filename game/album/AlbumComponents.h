#pragma once
namespace game {
// The album's components, for scene and template files: AlbumManager, PhotoPanel, PermissionPanel.
void RegisterAlbumComponents();
}  // namespace game
