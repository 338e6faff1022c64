#include "engine/render/UiRenderer.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "engine/core/Activity.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectMask.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/io/Texture.h"

namespace engine {
namespace {

struct State {
  int DrawHandler = 0;
  int CaptureHandler = 0;
  Color Clear = Color::Black();
  std::vector<GameObject*> Roots;
  std::optional<RenderBatch> Batch;
  SDL_Renderer* BatchRenderer = nullptr;
  int DrawCalls = 0;
  int Graphics = 0;
  int64_t FramesDrawn = 0;
  uint64_t TextureVersion = 0;  // the texture version the last look took
};

State& S() {
  static State s;
  return s;
}

struct Clip {
  bool On = false;
  SDL_Rect Rect{0, 0, 0, 0};
};

// The mask's world bounds in target pixels (y down), rounded to whole pixels.
SDL_Rect MaskPixels(const RectMask& _mask, const DrawContext& _ctx) {
  Rect b = _mask.WorldBounds();
  int x0 = int(std::lround(b.x * _ctx.Scale)), x1 = int(std::lround(b.XMax() * _ctx.Scale));
  int yTop = int(std::lround(_ctx.TargetHeight - b.YMax() * _ctx.Scale));
  int yBottom = int(std::lround(_ctx.TargetHeight - b.y * _ctx.Scale));
  return {x0, yTop, x1 - x0, yBottom - yTop};
}

Clip Intersect(const Clip& _outer, const SDL_Rect& _r) {
  if (!_outer.On) return {true, _r};
  SDL_Rect out;
  if (!SDL_IntersectRect(&_outer.Rect, &_r, &out)) out = {0, 0, 0, 0};
  return {true, out};
}

void DrawObject(GameObject* _o, float _parentAlpha, Clip _clip, DrawContext& _ctx) {
  if (!_o->ActiveInHierarchy()) return;
  float own = 1;
  bool ignoreParents = false;
  for (auto& c : _o->Components()) {
    Component* comp = c.get();
    if (auto* g = dynamic_cast<CanvasGroup*>(comp); g && g->Enabled()) {
      own *= g->Alpha();
      ignoreParents = ignoreParents || g->IgnoreParentGroups();
    } else if (auto* m = dynamic_cast<RectMask*>(comp); m && m->Enabled()) {
      _clip = Intersect(_clip, MaskPixels(*m, _ctx));
    }
  }
  if (_clip.On && (_clip.Rect.w <= 0 || _clip.Rect.h <= 0)) return;  // the whole subtree is clipped away
  float alpha = ignoreParents ? own : _parentAlpha * own;
  for (auto& c : _o->Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) {
      if (alpha * g->Alpha() <= 0) continue;
      _ctx.Batch->SetClip(_clip.On ? &_clip.Rect : nullptr);
      _ctx.Alpha = alpha;
      g->Draw(_ctx);
      ++S().Graphics;
    }
  for (GameObject* child : _o->Children()) DrawObject(child, alpha, _clip, _ctx);
}

// Whether any texture took a new version since the last look (pixels written in place and applied, a
// screen capture read into a texture on show): versions come from one counter for the whole process,
// and a look takes one itself, so a look that finds the next number finds that nobody else took one.
bool TexturesChanged() {
  uint64_t version = Texture().Version();  // an empty texture: no pixels, no allocation
  bool changed = version != S().TextureVersion + 1;
  S().TextureVersion = version;
  return changed;
}

}  // namespace

void UiRenderer::Install() {
  Uninstall();
  S().DrawHandler = FrameLoop::AddHandler(FramePhase::Draw, [] { RenderFrame(); });
  S().CaptureHandler = FrameLoop::AddHandler(FramePhase::EndOfFrame, [] { ScreenCapture::ProcessRequests(); });
}

void UiRenderer::Uninstall() {
  if (S().DrawHandler) FrameLoop::RemoveHandler(S().DrawHandler);
  if (S().CaptureHandler) FrameLoop::RemoveHandler(S().CaptureHandler);
  S().DrawHandler = S().CaptureHandler = 0;
}

void UiRenderer::SetClearColor(Color _color) {
  if (_color == S().Clear) return;
  S().Clear = _color;
  Activity::MarkChanged();
}
int UiRenderer::LastDrawCalls() { return S().DrawCalls; }
int UiRenderer::LastGraphicsDrawn() { return S().Graphics; }
int64_t UiRenderer::FramesDrawn() { return S().FramesDrawn; }

void UiRenderer::DrawScenes() {
  State& s = S();
  SDL_Renderer* r = Display::Renderer();
  if (!r) return;
  if (!s.Batch || s.BatchRenderer != r) {
    s.Batch.emplace(r, Display::Premultiplied());
    s.BatchRenderer = r;
  }
  DrawContext ctx;
  ctx.Batch = &*s.Batch;
  ctx.Textures = &Display::Textures();
  ctx.Scale = Screen::CanvasScale();
  ctx.TargetHeight = float(Display::ScreenHeight());
  ctx.Premultiplied = Display::Premultiplied();
  s.Batch->ResetStats();
  s.Graphics = 0;
  Canvas::RootsInDrawOrder(s.Roots);
  for (GameObject* root : s.Roots) DrawObject(root, 1.f, Clip{}, ctx);
  s.Batch->Flush();
  s.Batch->SetClip(nullptr);
  s.DrawCalls = s.Batch->DrawCalls();
}

// A frame in which nothing drawn changed leaves the screen as it is: the target still holds the last
// frame (captures read it), and the window still shows it.
void UiRenderer::RenderFrame() {
  if (!Display::IsOpen()) return;
  if (!TexturesChanged() && !Activity::FrameDraws()) return;
  Display::BeginFrame(S().Clear);
  DrawScenes();
  Display::Present();
  Display::Textures().Sweep();
  ++S().FramesDrawn;
  TexturesChanged();  // labels rendered while drawing are drawn already
}

}  // namespace engine
