// Sections: clipping; the walk (what is drawn, and what it depends on); the state; what changed;
// drawing; the frame.
#include "engine/render/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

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

// ---- clipping ----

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

// ---- the walk ----

// One graphic as the walk finds it, with what its pixels depend on: comparing this frame's list with the
// last one finds what changed, and where.
struct Item {
  Graphic* Target;
  ObjectId Id;
  uint64_t Version;   // its look (colour, sprite, text, particles moving)
  Affine2 World;      // where it is
  Rect Area;          // its draw bounds, local (or world, for World)
  bool InWorld;
  float Alpha;        // what its canvas groups leave
  Clip Mask;          // what its masks leave
  bool Visible;       // draws anything at all
  SDL_Rect Footprint; // the target pixels it may touch; empty when none

  bool SameAs(const Item& _o) const {
    auto same = [](const SDL_Rect& _a, const SDL_Rect& _b) {
      return _a.x == _b.x && _a.y == _b.y && _a.w == _b.w && _a.h == _b.h;
    };
    return Version == _o.Version && World.a == _o.World.a && World.b == _o.World.b && World.c == _o.World.c &&
           World.d == _o.World.d && World.tx == _o.World.tx && World.ty == _o.World.ty && Area == _o.Area &&
           InWorld == _o.InWorld && Alpha == _o.Alpha && Mask.On == _o.Mask.On && same(Mask.Rect, _o.Mask.Rect) &&
           Visible == _o.Visible && same(Footprint, _o.Footprint);
  }
};

bool Empty(const SDL_Rect& _r) { return _r.w <= 0 || _r.h <= 0; }

// The target pixels a graphic may touch: its draw bounds through its placement, rounded out with a
// pixel to spare for filtering, inside its masks and the screen.
SDL_Rect FootprintOf(const Item& _item, const DrawContext& _ctx) {
  const Rect& r = _item.Area;
  Vector2 corners[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector2 c : corners) {
    SDL_FPoint p = _ctx.ToTarget(_item.InWorld ? c : _item.World.Apply(c));
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (!(x0 <= x1 && y0 <= y1)) return {0, 0, 0, 0};  // NaN placement: nothing to find
  const float screenW = float(Display::ScreenWidth()), screenH = _ctx.TargetHeight;
  x0 = std::max(x0 - 1, 0.f), y0 = std::max(y0 - 1, 0.f);
  x1 = std::min(x1 + 1, screenW), y1 = std::min(y1 + 1, screenH);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  SDL_Rect out{int(std::floor(x0)), int(std::floor(y0)), 0, 0};
  out.w = int(std::ceil(x1)) - out.x;
  out.h = int(std::ceil(y1)) - out.y;
  if (_item.Mask.On && !SDL_IntersectRect(&out, &_item.Mask.Rect, &out)) return {0, 0, 0, 0};
  return out;
}

void Collect(GameObject* _o, float _parentAlpha, Clip _clip, DrawContext& _ctx, std::vector<Item>& _out) {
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
      Item item{g, g->Id(), g->LookVersion(), g->Transform()->LocalToWorldMatrix(), {}, false, alpha, _clip,
                alpha * g->Alpha() > 0, {0, 0, 0, 0}};
      if (item.Visible) {
        Graphic::Bounds b = g->DrawBounds();
        item.Area = b.Area;
        item.InWorld = b.World;
        item.Footprint = FootprintOf(item, _ctx);
      }
      _out.push_back(item);
    }
  for (GameObject* child : _o->Children()) Collect(child, alpha, _clip, _ctx, _out);
}

// ---- the state ----

struct State {
  int DrawHandler = 0;
  int CaptureHandler = 0;
  Color Clear = Color::Black();
  std::optional<RenderBatch> Batch;
  SDL_Renderer* BatchRenderer = nullptr;
  int DrawCalls = 0;
  int Graphics = 0;
  int64_t FramesDrawn = 0;
  int64_t RedrawnPixels = 0;
  uint64_t TextureVersion = 0;  // the texture version the last look took
  // The graphics as last drawn and as found now, and where they differ; kept for their storage.
  std::vector<Item> Was, Now;
  std::vector<SDL_Rect> Regions;
  SDL_Renderer* DrawnRenderer = nullptr;  // what Was was drawn with: another display starts afresh
};

State& S() {
  static State s;
  return s;
}

// Draws the listed graphics that reach _region (null: all of them), clipped to it.
void DrawItems(const std::vector<Item>& _items, const SDL_Rect* _region, DrawContext& _ctx) {
  for (const Item& item : _items) {
    if (!item.Visible) continue;
    Clip clip = item.Mask;
    if (_region) {
      SDL_Rect touched;
      if (Empty(item.Footprint) || !SDL_IntersectRect(&item.Footprint, _region, &touched)) continue;
      clip = Intersect(clip, *_region);
      if (Empty(clip.Rect)) continue;
    }
    _ctx.Batch->SetClip(clip.On ? &clip.Rect : nullptr);
    _ctx.Alpha = item.Alpha;
    item.Target->Draw(_ctx);
    ++S().Graphics;
  }
}

// ---- what changed ----

// Up to MAX_REGIONS rectangles that cover what changed: a new one far from the others is kept apart (a
// head rocking at the top and a heart bobbing at the bottom are two small redraws, not one that spans the
// screen); past the limit the two that grow least together merge.
constexpr size_t MAX_REGIONS = 4;

int64_t Area(const SDL_Rect& _r) { return int64_t(_r.w) * _r.h; }

void AddRegion(std::vector<SDL_Rect>& _regions, SDL_Rect _r) {
  if (Empty(_r)) return;
  for (size_t i = 0; i < _regions.size();) {
    SDL_Rect u;
    SDL_UnionRect(&_regions[i], &_r, &u);
    // Overlapping or touching rectangles join, which can only make a redraw of fewer pixels.
    if (SDL_HasIntersection(&_regions[i], &_r) || Area(u) <= Area(_regions[i]) + Area(_r)) {
      _r = u;
      _regions.erase(_regions.begin() + long(i));
      i = 0;
      continue;
    }
    ++i;
  }
  _regions.push_back(_r);
  while (_regions.size() > MAX_REGIONS) {
    size_t bestA = 0, bestB = 1;
    int64_t bestGrowth = INT64_MAX;
    for (size_t a = 0; a < _regions.size(); ++a)
      for (size_t b = a + 1; b < _regions.size(); ++b) {
        SDL_Rect u;
        SDL_UnionRect(&_regions[a], &_regions[b], &u);
        int64_t growth = Area(u) - Area(_regions[a]) - Area(_regions[b]);
        if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
      }
    SDL_Rect u;
    SDL_UnionRect(&_regions[bestA], &_regions[bestB], &u);
    _regions.erase(_regions.begin() + long(bestB));
    _regions[bestA] = u;
  }
}

// Where this frame differs from the last one drawn: false when the lists cannot be matched one to one (a
// graphic came, went or moved in the order), which asks for a whole redraw.
bool Differences(const std::vector<Item>& _was, const std::vector<Item>& _now, std::vector<SDL_Rect>& _regions) {
  _regions.clear();
  if (_was.size() != _now.size()) return false;
  for (size_t i = 0; i < _now.size(); ++i) {
    if (_was[i].Id != _now[i].Id) return false;
    if (_was[i].SameAs(_now[i])) continue;
    AddRegion(_regions, _was[i].Footprint);
    AddRegion(_regions, _now[i].Footprint);
  }
  return true;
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

// ---- drawing ----

DrawContext Context() {
  State& s = S();
  SDL_Renderer* r = Display::Renderer();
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
  return ctx;
}

void CollectScenes(DrawContext& _ctx) {
  State& s = S();
  s.Now.clear();
  for (GameObject* root : Canvas::DrawOrder()) Collect(root, 1.f, Clip{}, _ctx, s.Now);
}

void DrawRegions(DrawContext& _ctx, bool _whole) {
  State& s = S();
  s.Batch->ResetStats();
  s.Graphics = 0;
  if (_whole) {
    DrawItems(s.Now, nullptr, _ctx);
  } else {
    for (const SDL_Rect& region : s.Regions) DrawItems(s.Now, &region, _ctx);
  }
  s.Batch->Flush();
  s.Batch->SetClip(nullptr);
  s.DrawCalls = s.Batch->DrawCalls();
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
  Activity::MarkRedrawAll();
}
int UiRenderer::LastDrawCalls() { return S().DrawCalls; }
int UiRenderer::LastGraphicsDrawn() { return S().Graphics; }
int64_t UiRenderer::FramesDrawn() { return S().FramesDrawn; }
int64_t UiRenderer::LastRedrawnPixels() { return S().RedrawnPixels; }

void UiRenderer::DrawScenes() {
  if (!Display::Renderer()) return;
  DrawContext ctx = Context();
  CollectScenes(ctx);
  DrawRegions(ctx, true);
  S().Was.swap(S().Now);
}

// ---- the frame ----

// A frame in which nothing drawn changed leaves the screen as it is: the target still holds the last
// frame (captures read it), and the window still shows it. Otherwise the graphics are listed, the list
// is compared with the last frame's, and only the regions where they differ are cleared and drawn again
// (every graphic that reaches a region, in order, clipped to it), so the target holds the same frame a
// whole redraw would have made. What the comparison cannot see asks for a whole redraw.
void UiRenderer::RenderFrame() {
  if (!Display::IsOpen()) return;
  State& s = S();
  bool whole = Activity::FrameRedrawsAll() || s.DrawnRenderer != Display::Renderer();
  if (TexturesChanged()) whole = true;
  if (!whole && !Activity::FrameDraws()) return;
  DrawContext ctx = Context();
  CollectScenes(ctx);
  if (!whole && !Differences(s.Was, s.Now, s.Regions)) whole = true;
  if (!whole && s.Regions.empty()) {
    // Marked, yet nothing drawn differs (a change to something hidden, a look set back as it was).
    s.Was.swap(s.Now);
    TexturesChanged();
    return;
  }
  if (whole) {
    Display::BeginFrame(s.Clear);
    s.RedrawnPixels = int64_t(Display::ScreenWidth()) * Display::ScreenHeight();
  } else {
    s.RedrawnPixels = 0;
    for (const SDL_Rect& r : s.Regions) {
      Display::BeginFrame(s.Clear, RectInt{r.x, r.y, r.w, r.h});
      s.RedrawnPixels += Area(r);
    }
  }
  DrawRegions(ctx, whole);
  Display::Present(whole ? nullptr : &s.Regions);
  Display::Textures().Sweep();
  s.Was.swap(s.Now);
  s.DrawnRenderer = Display::Renderer();
  ++s.FramesDrawn;
  TexturesChanged();  // labels rendered while drawing are drawn already
}

}  // namespace engine
