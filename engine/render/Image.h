#pragma once
// Image: a graphic that shows a sprite in its rectangle, tinted by its colour (alpha included), drawn
// with the rectangle's rotation and scale. With a material that carries an alpha texture ("_AlphaTex")
// the colour texture's RGB is drawn with that texture's level as alpha; without one, a sprite cut from a
// split-alpha sheet uses its sheet's alpha texture, and any other sprite draws as it is. An image without
// a sprite is a flat rectangle of its colour.
//
// Scene files: <Image sprite="Sheet/Sprite name" color="#FFFFFFFF" preserveAspect="false"
// raycastTarget="true"/>, or sprite="Sprite name" with sheet="Sheet address".
#include <memory>

#include "engine/render/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRef.h"

namespace engine {

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> _sprite);

  // The material the image draws with; null means the plain UI material.
  const std::shared_ptr<Material>& GetMaterial() const { return material; }
  void SetMaterial(std::shared_ptr<Material> _material);

  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool _on);

  // Sizes the rectangle to the sprite's size in pixels (anchors drawn together first).
  void SetNativeSize();

  // The alpha texture drawing uses: the material's, else the sprite's sheet's, else none.
  std::shared_ptr<Texture> EffectiveAlphaTexture() const;
  // Where the sprite is drawn in local space (the rectangle, narrowed when preserving the aspect).
  Rect DrawRect() const;

  void Draw(DrawContext& _ctx) override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Material> material;
  std::string spriteName;  // as authored: "Sheet/Sprite name" or a name with `sheet`
  AssetRef sheet;
  bool preserveAspect = false;
};

}  // namespace engine
