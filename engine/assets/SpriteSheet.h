#pragma once
// A sheet: one texture cut into named sprites by its descriptor.
//
//   <Sprites texture="Runtime0.jpg" width="2048" height="2048">
//     <Sprite name="Looks" x="0" y="0" w="400" h="300" pivotX="200" pivotY="150"/>
//   </Sprites>
// x, y: the sprite's top-left corner in image pixels (row 0 at the top of the file); the pivot in pixels
// from the sprite's bottom-left corner, y up.
//
// A sheet with an alpha texture (the catalogue pairs them) loads with it: the two images decode side by
// side on the workers, the sprites carry the alpha, and the colour texture comes with its upload form,
// combined with the alpha on the worker, so that the main thread only copies it to the GPU.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

struct AssetEntry;

struct SpriteSheet {
  std::shared_ptr<engine::Texture> Texture;
  std::shared_ptr<engine::Texture> Alpha;  // null for a sheet without one
  std::vector<std::shared_ptr<Sprite>> Sprites;

  std::shared_ptr<Sprite> Find(const std::string& _name) const;

  // Cuts _texture by the descriptor text; throws ContentError naming _file and line on a bad entry
  // (a rectangle outside the texture, a missing name, a repeated name).
  static std::shared_ptr<SpriteSheet> Cut(std::shared_ptr<engine::Texture> _texture, const std::string& _descriptor,
                                          const std::string& _file, std::shared_ptr<engine::Texture> _alpha = nullptr);

  // Reads, decodes and cuts the sheet of a catalogue entry, with its alpha texture, on the calling thread
  // and a worker. Touches nothing of the main thread's. Throws AssetError or ContentError.
  static std::shared_ptr<SpriteSheet> Load(const AssetEntry& _entry);
};

// Installs the asset loaders for sheets and fonts and the drawing's resolvers (sprites named in scene
// files, raw-image textures, fonts by address). Called by Assets::Init.
void InstallRenderAssetLoaders();

}  // namespace engine
