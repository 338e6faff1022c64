#pragma once
// Collects textured triangles and hands them to SDL_RenderGeometry in as few calls as possible: a run of
// quads with the same texture, blend mode and clip rectangle is one call. Storage is reused from frame to
// frame, so steady drawing allocates nothing.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

enum class BlendKind { Alpha, Additive };

class RenderBatch {
 public:
  RenderBatch(SDL_Renderer* _renderer, bool _premultiplied);

  // Corners in target pixels (y down) in the order bottom-left, top-left, top-right, bottom-right, with
  // their texture coordinates; _texture may be null for a flat colour. _color is already in the form the
  // blend mode wants (see DrawContext::VertexColor).
  void AddQuad(SDL_Texture* _texture, BlendKind _blend, const SDL_FPoint _pos[4], const SDL_FPoint _uv[4], SDL_Color _color);

  // nullptr: no clipping. Flushes when the rectangle changes.
  void SetClip(const SDL_Rect* _clip);
  void Flush();

  // Draw calls issued since the last ResetStats (tests and benchmarks).
  int DrawCalls() const { return drawCalls; }
  void ResetStats() { drawCalls = 0; }

 private:
  SDL_BlendMode ModeFor(BlendKind _blend) const;

  SDL_Renderer* renderer;
  bool premultiplied;
  SDL_Texture* texture = nullptr;
  BlendKind blend = BlendKind::Alpha;
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int drawCalls = 0;
};

}  // namespace engine
