#pragma once
// Sprite: a named rectangle of a texture with its own pivot, as cut by a sheet descriptor.
//
// The rectangle is in texture pixels with y up from the texture's bottom-left (engine textures keep row 0
// at the bottom); the pivot is in pixels from the sprite's own bottom-left corner, y up. A sprite cut from
// a split-alpha sheet may also know the sheet's alpha texture, used when the image's material has none.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/io/Texture.h"

namespace engine {

class Sprite {
 public:
  Sprite(std::string _name, std::shared_ptr<Texture> _texture, Rect _rect, Vector2 _pivot,
         std::shared_ptr<Texture> _alphaTexture = nullptr);
  // The whole texture, pivot at its centre.
  static std::shared_ptr<Sprite> FromTexture(std::string _name, std::shared_ptr<Texture> _texture);

  const std::string& Name() const { return name; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  const std::shared_ptr<Texture>& AlphaTexture() const { return alphaTexture; }
  Rect TextureRect() const { return rect; }
  Vector2 Size() const { return rect.Size(); }
  Vector2 Pivot() const { return pivot; }
  // The pivot divided by the size: what a rectangle's pivot is set to so it turns about the same point.
  Vector2 NormalizedPivot() const;
  // The rectangle in texture coordinates (0..1, v up), edges inside the sheet pulled in by half a texel.
  Rect UvRect() const;

 private:
  std::string name;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Texture> alphaTexture;
  Rect rect;
  Vector2 pivot;
};

}  // namespace engine
