#pragma once
// What the frame benchmarks share: a frame of the game drawn whole, the labels rendered so far, and the
// least that frame's picture needs, its draw calls recorded from one of the game's own frames
// (RenderBatch::SetRecorder) and replayed with SDL alone into the screen texture, finished as the game's
// headless frame ends.
#include <SDL.h>

#include <vector>

#include "bench/HeadlessGame.h"
#include "engine/core/Activity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Text.h"

namespace bench::FrameReplay {

// A frame that draws the whole screen: a steady frame redraws only what changed (maybe nothing), so the
// frame measured is the most a frame of the scene can cost, and draws what the replay draws.
inline void WholeFrame() {
  engine::Activity::MarkRedrawAll();
  HeadlessGame::Frame();
}

// Labels rendered so far, over every scene's whole tree.
inline long LabelRenders() {
  long n = 0;
  std::vector<engine::Text*> texts;
  for (engine::Scene* s : engine::SceneManager::Scenes())
    for (engine::GameObject* root : s->RootObjects()) {
      texts.clear();
      root->GetComponentsInChildren(texts, true);
      for (engine::Text* t : texts) n += t->RenderCount();
    }
  return n;
}

struct Call {
  SDL_Texture* Texture;
  SDL_BlendMode Mode;
  bool Clipped;
  SDL_Rect Clip;
  std::vector<SDL_Vertex> Vertices;
  std::vector<int> Indices;
};

// One whole frame of the game, recorded call by call.
inline std::vector<Call> Record() {
  std::vector<Call> calls;
  engine::RenderBatch::SetRecorder([&](const engine::RenderBatch::DrawCall& _c) {
    calls.push_back({_c.Texture, _c.Mode, _c.Clip != nullptr, _c.Clip ? *_c.Clip : SDL_Rect{},
                     std::vector<SDL_Vertex>(_c.Vertices, _c.Vertices + _c.VertexCount),
                     std::vector<int>(_c.Indices, _c.Indices + _c.IndexCount)});
  });
  WholeFrame();
  engine::RenderBatch::SetRecorder(nullptr);
  return calls;
}

// The recorded picture drawn with SDL alone: clear the screen texture, the same calls, the same end.
inline void Replay(const std::vector<Call>& _calls) {
  SDL_Renderer* r = engine::Display::Renderer();
  SDL_SetRenderTarget(r, engine::Display::Target());
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const Call& c : _calls) {
    SDL_RenderSetClipRect(r, c.Clipped ? &c.Clip : nullptr);
    if (c.Texture) SDL_SetTextureBlendMode(c.Texture, c.Mode);
    else SDL_SetRenderDrawBlendMode(r, c.Mode);
    SDL_RenderGeometry(r, c.Texture, c.Vertices.data(), int(c.Vertices.size()), c.Indices.data(), int(c.Indices.size()));
  }
  SDL_RenderSetClipRect(r, nullptr);
  engine::Display::Present();  // headless: the flush and the wait for the driver, as the game's frame ends
}

}  // namespace bench::FrameReplay
