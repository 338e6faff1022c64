#include "engine/render/RenderBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Half of the fixed-point range, so rounding inside the rasteriser has room to spare.
constexpr double SOFTWARE_LIMIT = double(1u << 30);
// Quarter pixels: the rasteriser keeps positions with two fractional bits, so areas carry a factor 4.
constexpr double SUBPIXEL_AREA = 4;
// Colours are interpolated the same way, with values up to 255.
constexpr double COLOUR_RANGE = 256;
constexpr int MAX_GRID = 64;

std::function<void(const RenderBatch::DrawCall&)>& Recorder() {
  static std::function<void(const RenderBatch::DrawCall&)> r;
  return r;
}

SDL_FPoint Lerp(SDL_FPoint _a, SDL_FPoint _b, float _t) { return {_a.x + (_b.x - _a.x) * _t, _a.y + (_b.y - _a.y) * _t}; }

// A point of the quad at (_s, _t): _s from the left edge to the right, _t from the bottom to the top.
SDL_FPoint At(const SDL_FPoint _q[4], float _s, float _t) { return Lerp(Lerp(_q[0], _q[3], _s), Lerp(_q[1], _q[2], _s), _t); }

}  // namespace

void RenderBatch::SetRecorder(std::function<void(const DrawCall&)> _recorder) { Recorder() = std::move(_recorder); }

RenderBatch::RenderBatch(SDL_Renderer* _renderer, bool _premultiplied)
    : renderer(_renderer), premultiplied(_premultiplied) {
  vertices.reserve(1024);
  indices.reserve(1536);
  SDL_RendererInfo info;
  if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_BlendMode RenderBatch::ModeFor(BlendKind _blend) const {
  if (!premultiplied) return _blend == BlendKind::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_BlendFactor src = SDL_BLENDFACTOR_ONE;
  SDL_BlendFactor dst = _blend == BlendKind::Additive ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

int RenderBatch::SoftwareGrid(const SDL_FPoint _pos[4], const SDL_FPoint _uv[4], int _textureWidth, int _textureHeight) {
  // The quad is a parallelogram: its area is the cross product of two edges, the doubled area of each of
  // its two triangles.
  double ex = double(_pos[3].x) - _pos[0].x, ey = double(_pos[3].y) - _pos[0].y;
  double fx = double(_pos[1].x) - _pos[0].x, fy = double(_pos[1].y) - _pos[0].y;
  double area = std::fabs(ex * fy - ey * fx);
  double largest = COLOUR_RANGE;
  for (int i = 0; i < 4; ++i)
    largest = std::max({largest, std::fabs(double(_uv[i].x)) * _textureWidth, std::fabs(double(_uv[i].y)) * _textureHeight});
  double load = area * SUBPIXEL_AREA * largest;
  if (!std::isfinite(load)) return 1;
  // A grid of n x n pieces divides each piece's area by n^2.
  return std::clamp(int(std::ceil(std::sqrt(load / SOFTWARE_LIMIT))), 1, MAX_GRID);
}

void RenderBatch::Append(const SDL_FPoint _pos[4], const SDL_FPoint _uv[4], SDL_Color _color) {
  int base = int(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{_pos[i], _color, _uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void RenderBatch::AddQuad(SDL_Texture* _texture, BlendKind _blend, const SDL_FPoint _pos[4], const SDL_FPoint _uv[4],
                          SDL_Color _color) {
  if (!vertices.empty() && (_texture != texture || _blend != blend)) Flush();
  if (software && (_texture != texture || vertices.empty())) {
    // Asked again after every flush: a texture freed and another made at the same address must not
    // inherit its size.
    textureWidth = textureHeight = 0;
    if (_texture) SDL_QueryTexture(_texture, nullptr, nullptr, &textureWidth, &textureHeight);
  }
  texture = _texture;
  blend = _blend;
  int n = software ? SoftwareGrid(_pos, _uv, textureWidth, textureHeight) : 1;
  if (n == 1) {
    Append(_pos, _uv, _color);
    return;
  }
  // Neighbouring pieces share their edges exactly, and the rasteriser's fill rule draws each pixel of a
  // shared edge once, so the grid covers what the quad would.
  const float step = 1.f / float(n);
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      float s0 = float(col) * step, s1 = col + 1 == n ? 1.f : float(col + 1) * step;
      float t0 = float(row) * step, t1 = row + 1 == n ? 1.f : float(row + 1) * step;
      SDL_FPoint pos[4] = {At(_pos, s0, t0), At(_pos, s0, t1), At(_pos, s1, t1), At(_pos, s1, t0)};
      SDL_FPoint uv[4] = {At(_uv, s0, t0), At(_uv, s0, t1), At(_uv, s1, t1), At(_uv, s1, t0)};
      Append(pos, uv, _color);
    }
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
  if (Recorder())
    Recorder()({texture, mode, clipped ? &clip : nullptr, vertices.data(), int(vertices.size()), indices.data(), int(indices.size())});
  vertices.clear();
  indices.clear();
}

}  // namespace engine
