#pragma once
// Collects textured triangles and hands them to SDL_RenderGeometry in as few calls as possible: a run of
// quads with the same texture, blend mode and clip rectangle is one call. Storage is reused from frame to
// frame, so steady drawing allocates nothing.
//
// On the software renderer a large quad is drawn as a grid of smaller ones (see SoftwareGrid).
#include <SDL.h>

#include <cstdint>
#include <functional>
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

  // One SDL_RenderGeometry call as the batch issues it. The pointers are valid during the call only.
  struct DrawCall {
    SDL_Texture* Texture;
    SDL_BlendMode Mode;
    const SDL_Rect* Clip;  // null: not clipped
    const SDL_Vertex* Vertices;
    int VertexCount;
    const int* Indices;
    int IndexCount;
  };
  // Called with every draw call of every batch while set (the frame benchmark records a frame this way,
  // to replay it with SDL alone as its baseline); an empty function stops it.
  static void SetRecorder(std::function<void(const DrawCall&)> _recorder);

  // SDL's software rasteriser interpolates texture coordinates (and colours) in 32-bit fixed point: a
  // triangle's doubled area in quarter pixels times its largest texel coordinate must stay below 2^31,
  // or the interpolation wraps and reads far outside the texture (a crash on a phone-sized screen). The
  // number of rows and columns to cut a quad into so that every piece stays well inside that range;
  // 1 for a quad that is small enough. _textureWidth/_textureHeight are 0 for a flat colour.
  static int SoftwareGrid(const SDL_FPoint _pos[4], const SDL_FPoint _uv[4], int _textureWidth, int _textureHeight);

 private:
  SDL_BlendMode ModeFor(BlendKind _blend) const;
  void Append(const SDL_FPoint _pos[4], const SDL_FPoint _uv[4], SDL_Color _color);

  SDL_Renderer* renderer;
  bool premultiplied;
  bool software = false;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;  // of texture, known on the software renderer
  BlendKind blend = BlendKind::Alpha;
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int drawCalls = 0;
};

}  // namespace engine
