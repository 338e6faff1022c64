#pragma once
// RawImage: a graphic that shows a whole texture (photos, screenshots), or the part of it given by a UV
// rectangle, stretched over its rectangle and tinted by its colour. A material with "_AlphaTex" works as
// for Image.
//
// Scene files: <RawImage texture="address" uvPosition="0 0" uvSize="1 1" color="#FFFFFFFF"/>.
#include <memory>

#include "engine/render/Graphic.h"
#include "engine/render/Material.h"

namespace engine {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  void SetTexture(std::shared_ptr<Texture> _texture);
  // Texture coordinates 0..1, v up.
  Rect UvRect() const { return {uvPosition.x, uvPosition.y, uvSize.x, uvSize.y}; }
  void SetUvRect(Rect _uv);

  const std::shared_ptr<Material>& GetMaterial() const { return material; }
  void SetMaterial(std::shared_ptr<Material> _material);

  void Draw(DrawContext& _ctx) override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;
  AssetRef textureAddress;
  Vector2 uvPosition{0, 0};
  Vector2 uvSize{1, 1};
};

}  // namespace engine
