// Drawing one frame of 60 sprites from a split-alpha sheet (some turned and scaled) and 10 labels on a
// headless 1080 x 1920 screen. The baseline draws the same textured quads, built once beforehand, with
// SDL_RenderGeometry directly: one call for the sprites' shared texture and one per label, which is the
// least any renderer must do. Both end by reading back one pixel, so the GPU work is inside the timing.
// BM_RenderVsBaseline alternates the two in one loop and reports engine time / baseline time ("ratio").
// (The game's own busiest scene, through the whole frame loop, is frame_bench.cpp.)
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "bench/Comparison.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiRenderer.h"

using namespace engine;

namespace {

struct Quad {
  SDL_Texture* Texture;
  std::vector<SDL_Vertex> Vertices;
};

struct Fixture {
  std::vector<Quad> Baseline;  // one entry per draw call
  std::vector<int> Indices;
  std::vector<std::shared_ptr<Texture>> Keep;

  Fixture() {
    Log::SetTerminalEnabled(false);
    Display::Settings s;
    s.Headless = true;
    s.ScreenWidth = 1080;
    s.ScreenHeight = 1920;
    std::string error;
    if (!Display::Open(s, error)) std::abort();
    SceneManager::Init();
    auto colour = std::make_shared<Texture>(Texture::Create(512, 512, TextureFormat::RGB24).Value());
    auto alpha = std::make_shared<Texture>(Texture::Create(512, 512, TextureFormat::Alpha8).Value());
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        colour->SetPixel(x, y, {uint8_t(x / 2), uint8_t(y / 2), 128, 255});
        alpha->SetPixel(x, y, {0, 0, 0, uint8_t(((x / 16) + (y / 16)) % 2 ? 255 : 96)});
      }
    colour->Apply();
    alpha->Apply();
    Keep = {colour, alpha};
    Quad sprites{Display::Textures().GetCombined(colour, alpha), {}};
    for (int i = 0; i < 60; ++i) {
      GameObject* o = GameObject::Create("Sprite " + std::to_string(i));
      RectTransform* t = o->Transform();
      t->SetAnchorMin({0, 0});
      t->SetAnchorMax({0, 0});
      t->SetAnchoredPosition({float(90 + (i % 6) * 180), float(100 + (i / 6) * 180)});
      t->SetSizeDelta({160, 160});
      if (i % 3 == 0) t->SetLocalRotation(float(i * 7));
      if (i % 4 == 0) t->SetLocalScale({1.2f, 1.2f, 1});
      Image* img = o->AddComponent<Image>();
      int cell = i % 16;
      img->SetSprite(std::make_shared<Sprite>("S", colour, Rect{float(cell % 4) * 128, float(cell / 4) * 128, 128, 128},
                                              Vector2{64, 64}, alpha));
      AddQuad(sprites, t->LocalToWorldMatrix(), t->GetRect(), img->GetSprite()->UvRect());
    }
    Baseline.push_back(std::move(sprites));
    for (int i = 0; i < 10; ++i) {
      GameObject* o = GameObject::Create("Label " + std::to_string(i));
      RectTransform* t = o->Transform();
      t->SetAnchorMin({0, 0});
      t->SetAnchorMax({0, 0});
      t->SetAnchoredPosition({540, float(100 + i * 180)});
      t->SetSizeDelta({900, 80});
      Text* label = o->AddComponent<Text>();
      label->SetFontSize(48);
      label->SetText("Level " + std::to_string(i + 1) + ": <color=cyan>Party</color> look");
      TtfMeasurer fonts("");
      TextRaster r = TextRasterizer::Rasterize(label->Layout(), fonts);
      Keep.push_back(r.Pixels);
      Quad q{Display::Textures().Get(r.Pixels), {}};
      Rect rect = t->GetRect();
      float w = float(r.Pixels->Width()), h = float(r.Pixels->Height());
      AddQuad(q, t->LocalToWorldMatrix(), {rect.x + r.X, rect.YMax() - r.Y - h, w, h}, {0, 0, 1, 1});
      Baseline.push_back(std::move(q));
    }
    for (int i = 0; i < 60 * 6; i += 6)
      for (int k : {0, 1, 2, 0, 2, 3}) Indices.push_back(i / 6 * 4 + k);
    for (int i = 0; i < 3; ++i) EngineFrame();  // uploads and label renders happen here, not in the timing
  }

  static void AddQuad(Quad& _q, const Affine2& _m, Rect _r, Rect _uv) {
    DrawContext ctx;
    ctx.Scale = 1;
    ctx.TargetHeight = 1920;
    Vector2 c[4] = {{_r.x, _r.y}, {_r.x, _r.YMax()}, {_r.XMax(), _r.YMax()}, {_r.XMax(), _r.y}};
    SDL_FPoint uv[4] = {{_uv.x, _uv.y}, {_uv.x, _uv.YMax()}, {_uv.XMax(), _uv.YMax()}, {_uv.XMax(), _uv.y}};
    for (int k = 0; k < 4; ++k) _q.Vertices.push_back({ctx.ToTarget(_m.Apply(c[k])), {255, 255, 255, 255}, uv[k]});
  }

  static void Sync() {
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(Display::Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

  void EngineFrame() {
    Display::BeginFrame(Color::Black());
    UiRenderer::DrawScenes();
    Sync();
  }

  void BaselineFrame() {
    SDL_Renderer* r = Display::Renderer();
    Display::BeginFrame(Color::Black());
    SDL_BlendMode mode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    for (const Quad& q : Baseline) {
      SDL_SetTextureBlendMode(q.Texture, mode);
      SDL_RenderGeometry(r, q.Texture, q.Vertices.data(), int(q.Vertices.size()), Indices.data(),
                         int(q.Vertices.size() / 4 * 6));
    }
    Sync();
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_RenderVsBaseline(benchmark::State& _state) {
  Fixture& f = F();
  bench::Comparison c(_state, "drawing: 60 split-alpha sprites and 10 labels");
  for (auto _ : _state) {
    c.Baseline([&] { f.BaselineFrame(); });
    c.Ours([&] { f.EngineFrame(); });
  }
  _state.counters["draw_calls"] = UiRenderer::LastDrawCalls();
  _state.counters["baseline_draw_calls"] = double(f.Baseline.size());
  c.Report({});
}

}  // namespace

BENCHMARK(BM_RenderVsBaseline)->Unit(benchmark::kMicrosecond)->MinTime(2);
