#pragma once
// IPhotoTextures: what the edit canvas asks of the album scene's controller, which keeps two textures per
// photo shown: the stock photo as taken and the edited one with its edits burnt in. The canvas finds it
// as the active scene (GameScene::ActiveScene()), so it can be built and tested without the album.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/io/IoResult.h"
#include "engine/io/Texture.h"

namespace game {

class IPhotoTextures {
 public:
  virtual ~IPhotoTextures() = default;
  // The cached textures of a photo shown in the album; nullptr for a photo it does not show.
  virtual std::shared_ptr<engine::Texture> GetStockTexture(const std::string& _photoName) const = 0;
  virtual std::shared_ptr<engine::Texture> GetEditedTexture(const std::string& _photoName) const = 0;
  // Puts freshly saved edits into the cached edited texture: _data is raw 24-bit RGB pixel data of the
  // texture's size (a screenshot of the usable area, as CameraManager::TakeScreenshot gives it). Fails,
  // changing nothing, for a photo it does not show or data of another size.
  virtual engine::IoStatus SetEdits(const std::string& _photoName, std::span<const uint8_t> _data) = 0;
};

}  // namespace game
