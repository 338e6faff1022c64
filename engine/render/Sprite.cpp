#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string _name, std::shared_ptr<Texture> _texture, Rect _rect, Vector2 _pivot,
               std::shared_ptr<Texture> _alphaTexture)
    : name(std::move(_name)), texture(std::move(_texture)), alphaTexture(std::move(_alphaTexture)), rect(_rect),
      pivot(_pivot) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string _name, std::shared_ptr<Texture> _texture) {
  float w = _texture ? float(_texture->Width()) : 0.f, h = _texture ? float(_texture->Height()) : 0.f;
  return std::make_shared<Sprite>(std::move(_name), std::move(_texture), Rect{0, 0, w, h}, Vector2{w * 0.5f, h * 0.5f});
}

Vector2 Sprite::NormalizedPivot() const {
  return {rect.width > 0 ? pivot.x / rect.width : 0.5f, rect.height > 0 ? pivot.y / rect.height : 0.5f};
}

Rect Sprite::UvRect() const {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
  float tw = float(texture->Width()), th = float(texture->Height());
  // Edges inside the sheet stop half a texel short, so filtering never picks up the neighbouring sprite;
  // edges on the texture's border need no such care.
  float x0 = rect.x, y0 = rect.y, x1 = rect.XMax(), y1 = rect.YMax();
  if (rect.width > 1) {
    if (x0 > 0) x0 += 0.5f;
    if (x1 < tw) x1 -= 0.5f;
  }
  if (rect.height > 1) {
    if (y0 > 0) y0 += 0.5f;
    if (y1 < th) y1 -= 0.5f;
  }
  return {x0 / tw, y0 / th, (x1 - x0) / tw, (y1 - y0) / th};
}

}  // namespace engine
