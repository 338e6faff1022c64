#include "engine/render/RenderBatch.h"

namespace engine {

RenderBatch::RenderBatch(SDL_Renderer* _renderer, bool _premultiplied)
    : renderer(_renderer), premultiplied(_premultiplied) {
  vertices.reserve(1024);
  indices.reserve(1536);
}

SDL_BlendMode RenderBatch::ModeFor(BlendKind _blend) const {
  if (!premultiplied) return _blend == BlendKind::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_BlendFactor src = SDL_BLENDFACTOR_ONE;
  SDL_BlendFactor dst = _blend == BlendKind::Additive ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void RenderBatch::AddQuad(SDL_Texture* _texture, BlendKind _blend, const SDL_FPoint _pos[4], const SDL_FPoint _uv[4],
                          SDL_Color _color) {
  if (!vertices.empty() && (_texture != texture || _blend != blend)) Flush();
  texture = _texture;
  blend = _blend;
  int base = int(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{_pos[i], _color, _uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void RenderBatch::SetClip(const SDL_Rect* _clip) {
  bool same = _clip ? (clipped && _clip->x == clip.x && _clip->y == clip.y && _clip->w == clip.w && _clip->h == clip.h)
                    : !clipped;
  if (same) return;
  Flush();
  clipped = _clip != nullptr;
  if (_clip) clip = *_clip;
  SDL_RenderSetClipRect(renderer, _clip);
}

void RenderBatch::Flush() {
  if (vertices.empty()) return;
  SDL_BlendMode mode = ModeFor(blend);
  if (texture) SDL_SetTextureBlendMode(texture, mode);
  else SDL_SetRenderDrawBlendMode(renderer, mode);
  SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
  ++drawCalls;
  vertices.clear();
  indices.clear();
}

}  // namespace engine
