#pragma once
// What a graphic needs to draw itself: where its quads go, the alpha its canvas groups leave it, and the
// mapping from world (canvas units, y up) to target pixels (y down).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Affine2.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBatch.h"

namespace engine {

class TextureCache;

struct DrawContext {
  RenderBatch* Batch = nullptr;
  TextureCache* Textures = nullptr;
  float Alpha = 1;          // canvas-group alpha of the object being drawn
  float Scale = 1;          // target pixels per canvas unit
  float TargetHeight = 0;   // pixels
  bool Premultiplied = false;

  SDL_FPoint ToTarget(Vector2 _world) const { return {_world.x * Scale, TargetHeight - _world.y * Scale}; }

  // A tint with the group alpha folded in, in the vertex form the blend mode expects.
  SDL_Color VertexColor(Color _c) const {
    float a = std::clamp(_c.a * Alpha, 0.f, 1.f);
    float m = Premultiplied ? a : 1.f;
    return {Color::ToByte(_c.r * m), Color::ToByte(_c.g * m), Color::ToByte(_c.b * m), Color::ToByte(a)};
  }

  // Adds the local rectangle _local (through _world) with texture rectangle _uv (0..1, v up). _snap puts
  // an unrotated quad on whole pixels, so a texture drawn at its own size (a label) stays crisp.
  void AddRect(const Affine2& _world, Rect _local, SDL_Texture* _texture, Rect _uv, SDL_Color _color,
               BlendKind _blend = BlendKind::Alpha, bool _snap = false) const {
    SDL_FPoint pos[4] = {ToTarget(_world.Apply({_local.x, _local.y})), ToTarget(_world.Apply({_local.x, _local.YMax()})),
                         ToTarget(_world.Apply({_local.XMax(), _local.YMax()})),
                         ToTarget(_world.Apply({_local.XMax(), _local.y}))};
    if (_snap && _world.b == 0 && _world.c == 0) {
      float dx = std::round(pos[1].x) - pos[1].x, dy = std::round(pos[1].y) - pos[1].y;
      for (SDL_FPoint& p : pos) p.x += dx, p.y += dy;
    }
    // Engine textures are uploaded bottom row first, so v grows with y: no flip here.
    SDL_FPoint uv[4] = {{_uv.x, _uv.y}, {_uv.x, _uv.YMax()}, {_uv.XMax(), _uv.YMax()}, {_uv.XMax(), _uv.y}};
    Batch->AddQuad(_texture, _blend, pos, uv, _color);
  }
};

}  // namespace engine
