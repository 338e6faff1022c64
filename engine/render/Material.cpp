/*
 * Keeps textures by property name; setting null erases the entry, so a stored texture is never
 * null.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetTexture(const std::string& _property, std::shared_ptr<Texture> _texture) {
  if (_texture) textures[_property] = std::move(_texture);
  else textures.erase(_property);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& _property) const {
  auto it = textures.find(_property);
  return it == textures.end() ? nullptr : it->second;
}

const std::shared_ptr<Material>& Material::SplitAlpha() {
  // Built on the first call; every caller gets this same instance.
  static const std::shared_ptr<Material> shared = std::make_shared<Material>("UI/Split Alpha");
  return shared;
}

}  // namespace engine
