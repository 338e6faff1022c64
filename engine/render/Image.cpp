/*
 * Draws a sprite, or a flat tinted rectangle when there is none, as one quad. Awake turns the
 * authored name into a sprite, the setters replace it at run time and mark the graphic dirty, and
 * Draw combines the sprite's texture with the effective alpha texture.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The name and sheet are replaced too, so after a null sprite Awake finds an empty name and does
// not load the authored one.
void Image::SetSprite(std::shared_ptr<Sprite> _sprite) {
  sprite = std::move(_sprite);
  spriteName = sprite ? sprite->Name() : std::string();
  sheet = {};
  SetDirty();
}

void Image::SetMaterial(std::shared_ptr<Material> _material) {
  material = std::move(_material);
  SetDirty();
}

void Image::SetPreserveAspect(bool _on) {
  preserveAspect = _on;
  SetDirty();
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform* t = Transform();
  // With both anchors at one point the parent's size adds nothing, so the size delta is the full
  // size.
  t->SetAnchorMax(t->AnchorMin());
  t->SetSizeDelta(sprite->Size());
}

std::shared_ptr<Texture> Image::EffectiveAlphaTexture() const {
  if (material)
    if (auto a = material->GetTexture(Material::ALPHA_TEX)) return a;
  return sprite ? sprite->AlphaTexture() : nullptr;
}

Rect Image::DrawRect() const {
  Rect r = Transform()->GetRect();
  if (!preserveAspect || !sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0 || r.width <= 0 || r.height <= 0)
    return r;
  // Narrow the long side and keep the pivot where it was, as a fitted picture should.
  float spriteRatio = sprite->Size().x / sprite->Size().y;
  Vector2 pivot = Transform()->Pivot();
  // A square sprite in a 200 x 100 rectangle with pivot x 0.5 gets width 100 and moves right by
  // 50.
  if (r.width / r.height > spriteRatio) {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::Draw(DrawContext& _ctx) {
  if (color.a * _ctx.Alpha <= 0) return;
  SDL_Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    texture = _ctx.Textures->GetCombined(sprite->GetTexture(), EffectiveAlphaTexture());
    if (!texture) return;  // a sprite whose pixels are missing shows nothing rather than a white box
    uv = sprite->UvRect();
  }
  _ctx.AddRect(Transform()->LocalToWorldMatrix(), DrawRect(), texture, uv, _ctx.VertexColor(color));
}

void Image::Awake() {
  if (sprite || spriteName.empty()) return;
  // With a sheet set, the whole name is the sprite's; otherwise the sheet is parsed out of the
  // name.
  SpriteRef ref = sheet.IsSet() ? SpriteRef{sheet.Address, spriteName} : SpriteRef::Parse(spriteName);
  if (auto s = RenderAssets::ResolveSprite(ref)) sprite = std::move(s);
  else Log::Error("<color=\"cyan\">" + ref.ToString() + "</color> not found" + AuthoredSuffix());
}

void Image::Visit(FieldVisitor& _v) {
  Graphic::Visit(_v);
  _v.Field("sprite", spriteName);
  _v.Field("sheet", sheet);
  _v.Field("preserveAspect", preserveAspect);
}

}  // namespace engine
