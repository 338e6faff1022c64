#pragma once
// The hooks through which drawing finds its assets by name. The asset system installs them; until it
// does (and in tests), nothing resolves and images stay empty.
//
//   sprites  (sheet address, sprite name) -> sprite
//   textures address -> texture (raw images)
//   fonts    address -> TTF file path (labels; family names such as "Andika" need no hook)
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRef.h"

namespace engine {

class RenderAssets {
 public:
  using SpriteResolver = std::function<std::shared_ptr<Sprite>(const SpriteRef&)>;
  using TextureResolver = std::function<std::shared_ptr<Texture>(const std::string&)>;
  using FontResolver = std::function<std::string(const std::string&)>;

  static void SetSpriteResolver(SpriteResolver _resolver) { Hooks().Sprites = std::move(_resolver); }
  static void SetTextureResolver(TextureResolver _resolver) { Hooks().Textures = std::move(_resolver); }
  static void SetFontResolver(FontResolver _resolver) { Hooks().Fonts = std::move(_resolver); }

  // nullptr (or "") when no hook is installed or it does not know the name.
  static std::shared_ptr<Sprite> ResolveSprite(const SpriteRef& _ref) {
    return Hooks().Sprites ? Hooks().Sprites(_ref) : nullptr;
  }
  static std::shared_ptr<Texture> ResolveTexture(const std::string& _address) {
    return Hooks().Textures ? Hooks().Textures(_address) : nullptr;
  }
  static std::string ResolveFont(const std::string& _address) {
    return Hooks().Fonts ? Hooks().Fonts(_address) : std::string();
  }

  static void Reset() { Hooks() = {}; }

 private:
  struct Set {
    SpriteResolver Sprites;
    TextureResolver Textures;
    FontResolver Fonts;
  };
  static Set& Hooks() {
    static Set s;
    return s;
  }
};

}  // namespace engine
