/*
 * Draws one texture, or a UV part of it, as a single tinted rectangle. The texture comes either
 * from code through SetTexture or from the scene file's address, which Awake resolves once.
 */
#include "engine/render/RawImage.h"

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextureCache.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> _texture) {
  texture = std::move(_texture);
  SetDirty();
}

void RawImage::SetUvRect(Rect _uv) {
  uvPosition = _uv.Min();
  uvSize = _uv.Size();
  SetDirty();
}

void RawImage::SetMaterial(std::shared_ptr<Material> _material) {
  material = std::move(_material);
  SetDirty();
}

void RawImage::Draw(DrawContext& _ctx) {
  // With no texture, or when tint and inherited alpha multiply to zero, nothing reaches the batch
  // and the texture cache is not asked.
  if (!texture || color.a * _ctx.Alpha <= 0) return;
  std::shared_ptr<Texture> alpha = material ? material->GetTexture(Material::ALPHA_TEX) : nullptr;
  SDL_Texture* gpu = _ctx.Textures->GetCombined(texture, alpha);
  if (!gpu) return;
  _ctx.AddRect(Transform()->LocalToWorldMatrix(), Transform()->GetRect(), gpu, UvRect(), _ctx.VertexColor(color));
}

void RawImage::Awake() {
  // A texture set before Awake wins over the address from the scene file.
  if (texture || !textureAddress.IsSet()) return;
  texture = RenderAssets::ResolveTexture(textureAddress.Address);
  if (!texture) Log::Error("<color=\"cyan\">" + textureAddress.Address + "</color> not found" + AuthoredSuffix());
}

void RawImage::Visit(FieldVisitor& _v) {
  Graphic::Visit(_v);
  _v.Field("texture", textureAddress);
  _v.Field("uvPosition", uvPosition);
  _v.Field("uvSize", uvSize);
}

}  // namespace engine
