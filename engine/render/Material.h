#pragma once
// Material: how an image is drawn, here a set of named texture properties. The game's split-alpha
// material carries the sheet's alpha texture under ALPHA_TEX; an image draws its colour texture's RGB with
// that texture's level as alpha. Images that change their material's textures own a copy (copy
// construction makes an instance), so one image's alpha texture never leaks into another's.
#include <map>
#include <memory>
#include <string>

#include "engine/io/Texture.h"

namespace engine {

class Material {
 public:
  static constexpr const char* ALPHA_TEX = "_AlphaTex";

  Material() = default;
  explicit Material(std::string _name) : name(std::move(_name)) {}
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::string& Name() const { return name; }
  void SetName(std::string _name) { name = std::move(_name); }

  // A null texture removes the property.
  void SetTexture(const std::string& _property, std::shared_ptr<Texture> _texture);
  std::shared_ptr<Texture> GetTexture(const std::string& _property) const;
  bool HasTexture(const std::string& _property) const { return textures.count(_property) != 0; }

  // The shared split-alpha UI material that images copy ("UI/Split Alpha"). Never modify it directly.
  static const std::shared_ptr<Material>& SplitAlpha();

 private:
  std::string name;
  std::map<std::string, std::shared_ptr<Texture>> textures;
};

}  // namespace engine
