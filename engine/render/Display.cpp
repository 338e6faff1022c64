#include "engine/render/Display.h"

#include <SDL.h>

#include <string_view>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Activity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/PartialPresent.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

struct State {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Target = nullptr;
  std::unique_ptr<TextureCache> Textures;
  bool Headless = false;
  bool Premultiplied = false;
  bool OwnsVideo = false;
  int Width = 0, Height = 0;
  std::string RendererName;
  void (*GlFinish)() = nullptr;  // the OpenGL renderers' finish, resolved at open
  // Where the window is shown region by region: the back buffer holds the last frame shown, in a window
  // output of this size (0: nothing shown yet, the next present is whole).
  std::unique_ptr<PartialPresent> Partial;
  int ShownW = 0, ShownH = 0;
  std::vector<SDL_Rect> ShownRects;  // kept: a steady frame allocates nothing
};

State& S() {
  static State s;
  return s;
}

// Premultiplied alpha needs a custom blend mode; the software renderer has none.
bool SupportsPremultiplied(SDL_Renderer* _renderer) {
  SDL_Texture* probe = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  SDL_BlendMode mode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                  SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                  SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  bool ok = SDL_SetTextureBlendMode(probe, mode) == 0;
  SDL_DestroyTexture(probe);
  return ok;
}

SDL_Renderer* CreateRenderer(SDL_Window* _window, bool _forceSoftware, bool _vsync) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* r = nullptr;
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (_vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!_forceSoftware) r = SDL_CreateRenderer(_window, -1, flags);
  if (!r) {
    if (!_forceSoftware) Log::Info(std::string("Accelerated renderer unavailable (") + SDL_GetError() + "), using software");
    r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  return r;
}

// The window that shows a screen of this size: the same shape, shrunk to fit 85% of the desktop.
void WindowSizeFor(int _screenW, int _screenH, int& _w, int& _h) {
  _w = _screenW;
  _h = _screenH;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return;
  double fit = std::min({1.0, 0.85 * mode.h / _screenH, 0.9 * mode.w / _screenW});
  _w = std::max(1, int(_screenW * fit));
  _h = std::max(1, int(_screenH * fit));
}

// glFinish of the renderer's own context, when the renderer draws through OpenGL; null otherwise.
void (*ResolveGlFinish(const std::string& _rendererName))() {
  if (_rendererName.rfind("opengl", 0) != 0) return nullptr;
  void* p = SDL_GL_GetProcAddress("glFinish");
  void (*fn)() = nullptr;
  static_assert(sizeof(fn) == sizeof(p));
  std::memcpy(&fn, &p, sizeof fn);  // object to function pointer, the way the GL loaders do it
  return fn;
}

// A headless frame has no window to show it in, yet it must end like a shown one: a flush alone hands
// the driver work it is never made to complete, and its queue (with the memory it holds) grows frame after
// frame. Waiting for the frame to complete ends it without the copy a present would need.
void FinishFrame() {
  State& s = S();
  SDL_RenderFlush(s.Renderer);  // the software renderer has drawn the frame once this returns
  if (s.GlFinish) {
    s.GlFinish();
  } else if (s.RendererName != "software") {
    // Any other driver: reading a pixel back waits for everything before it.
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(s.Renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
}

}  // namespace

void Display::DefaultScreenSize(bool _headless, int& _width, int& _height) {
  _width = 1080;
  _height = 1920;
  if (_headless) return;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.h <= 0) return;
  _height = std::max(160, int(mode.h * 0.85));
  _width = _height * 9 / 16;
}

void Display::Expect(const Settings& _settings) {
  // Every accelerated renderer SDL picks here takes the custom blend mode premultiplied alpha needs;
  // the software one does not (SupportsPremultiplied decides once the renderer exists).
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = _settings.ForceSoftware || (driver && std::string_view(driver) == "software");
  TextureCache::ExpectUploads(!software);
}

bool Display::Open(const Settings& _settings, std::string& _error) {
  State& s = S();
  if (s.Renderer) Close();
  if (_settings.Headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return _error = std::string("cannot start video: ") + SDL_GetError(), false;
    s.OwnsVideo = true;
  }
  int w = _settings.ScreenWidth, h = _settings.ScreenHeight;
  if (w <= 0 || h <= 0) DefaultScreenSize(_settings.Headless, w, h);
  int ww = w, wh = h;
  if (!_settings.Headless) WindowSizeFor(w, h, ww, wh);
  Uint32 flags = _settings.Headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  s.Window = SDL_CreateWindow(_settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
  if (!s.Window) {
    _error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  s.Renderer = CreateRenderer(s.Window, _settings.ForceSoftware, !_settings.Headless);
  if (!s.Renderer) {
    _error = std::string("cannot create a renderer: ") + SDL_GetError();
    Close();
    return false;
  }
  s.Target = SDL_CreateTexture(s.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!s.Target) {
    _error = std::string("cannot create the screen texture: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_SetTextureBlendMode(s.Target, SDL_BLENDMODE_NONE);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(s.Renderer, &info);
  s.RendererName = info.name ? info.name : "";
  s.GlFinish = ResolveGlFinish(s.RendererName);
  if (!_settings.Headless) s.Partial = PartialPresent::For(s.Window, s.RendererName);
  s.ShownW = s.ShownH = 0;
  s.Premultiplied = SupportsPremultiplied(s.Renderer);
  s.Textures = std::make_unique<TextureCache>(s.Renderer, s.Premultiplied);
  s.Headless = _settings.Headless;
  s.Width = w;
  s.Height = h;
  Rect safe = _settings.SafeArea.value_or(Rect{0, 0, float(w), float(h)});
  Screen::Set(w, h, safe, _settings.DesignHeight);
  SDL_SetRenderTarget(s.Renderer, s.Target);
  Activity::MarkRedrawAll();  // the new target holds no frame yet
  Log::Info("Display " + std::to_string(w) + "x" + std::to_string(h) + " on " + s.RendererName +
            (_settings.Headless ? " (headless)" : "") + (s.Partial ? " (presenting changed regions)" : ""));
  return true;
}

void Display::Close() {
  State& s = S();
  s.Textures.reset();  // its textures belong to the renderer: free them first
  s.Partial.reset();
  if (s.Target) SDL_DestroyTexture(s.Target);
  if (s.Renderer) SDL_DestroyRenderer(s.Renderer);
  if (s.Window) SDL_DestroyWindow(s.Window);
  s.Target = nullptr;
  s.Renderer = nullptr;
  s.Window = nullptr;
  s.GlFinish = nullptr;
  if (s.OwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.OwnsVideo = false;
}

bool Display::IsOpen() { return S().Renderer != nullptr; }
bool Display::IsHeadless() { return S().Headless; }
SDL_Renderer* Display::Renderer() { return S().Renderer; }
SDL_Texture* Display::Target() { return S().Target; }
TextureCache& Display::Textures() { return *S().Textures; }
const char* Display::RendererName() { return S().RendererName.c_str(); }
bool Display::Premultiplied() { return S().Premultiplied; }
bool Display::PresentsRegions() { return S().Partial != nullptr; }
int Display::ScreenWidth() { return S().Width; }
int Display::ScreenHeight() { return S().Height; }

void Display::BeginFrame(Color _clear) {
  State& s = S();
  SDL_SetRenderTarget(s.Renderer, s.Target);
  SDL_SetRenderDrawBlendMode(s.Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(s.Renderer, Color::ToByte(_clear.r), Color::ToByte(_clear.g), Color::ToByte(_clear.b), 255);
  SDL_RenderClear(s.Renderer);
}

void Display::BeginFrame(Color _clear, RectInt _region) {
  State& s = S();
  SDL_SetRenderTarget(s.Renderer, s.Target);
  SDL_SetRenderDrawBlendMode(s.Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(s.Renderer, Color::ToByte(_clear.r), Color::ToByte(_clear.g), Color::ToByte(_clear.b), 255);
  SDL_Rect r{_region.x, _region.y, _region.width, _region.height};
  SDL_RenderFillRect(s.Renderer, &r);
}

void Display::Present() { Present(nullptr); }

void Display::Present(const std::vector<SDL_Rect>* _regions) {
  State& s = S();
  if (s.Headless) {
    FinishFrame();
    return;
  }
  SDL_SetRenderTarget(s.Renderer, nullptr);
  Letterbox l = CurrentLetterbox();
  SDL_Rect dst{l.Dest.x, l.Dest.y, l.Dest.width, l.Dest.height};
  // Shown pixel for pixel (the window as large as the screen), the nearest texel is the one filtering
  // would give, and a software driver finds it for a fraction of the cost; scaled, it is filtered.
  SDL_SetTextureScaleMode(s.Target, dst.w == s.Width && dst.h == s.Height ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(s.Renderer, &ow, &oh);
  if (s.Partial && _regions && ow == s.ShownW && oh == s.ShownH) {
    ShowRegions(*_regions, dst, oh);
  } else {
    SDL_SetRenderDrawColor(s.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.Renderer);
    SDL_RenderCopy(s.Renderer, s.Target, nullptr, &dst);
    if (s.Partial) {
      SDL_RenderFlush(s.Renderer);
      s.ShownRects.assign(1, SDL_Rect{0, 0, ow, oh});
      s.Partial->Show(s.ShownRects, oh);
      s.ShownW = ow;
      s.ShownH = oh;
    } else {
      SDL_RenderPresent(s.Renderer);
    }
  }
  // Point back at the frame so an end-of-frame capture reads what was just drawn.
  SDL_SetRenderTarget(s.Renderer, s.Target);
}

// Each redrawn region of the screen texture goes into the kept back buffer at the place a whole copy
// would put it, with the same filtering, and only those window pixels go to the window. The copy takes a
// margin of texels around the region, so the window pixels that filtering lets the region reach are
// among those drawn.
void Display::ShowRegions(const std::vector<SDL_Rect>& _regions, const SDL_Rect& _dst, int _outputHeight) {
  State& s = S();
  const float sx = float(_dst.w) / float(s.Width), sy = float(_dst.h) / float(s.Height);
  const int mx = 1 + int(std::ceil(1.0f / sx)), my = 1 + int(std::ceil(1.0f / sy));
  s.ShownRects.clear();
  for (const SDL_Rect& r : _regions) {
    const int x0 = std::max(0, r.x - mx), y0 = std::max(0, r.y - my);
    const int x1 = std::min(s.Width, r.x + r.w + mx), y1 = std::min(s.Height, r.y + r.h + my);
    if (x1 <= x0 || y1 <= y0) continue;
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    SDL_FRect to{float(_dst.x) + float(x0) * sx, float(_dst.y) + float(y0) * sy, float(src.w) * sx, float(src.h) * sy};
    SDL_RenderCopyF(s.Renderer, s.Target, &src, &to);
    // The window pixels the region itself covers, a pixel more for filtering, inside the drawn copy.
    const int wx0 = std::max(_dst.x, int(std::floor(float(_dst.x) + float(r.x) * sx)) - 1);
    const int wy0 = std::max(_dst.y, int(std::floor(float(_dst.y) + float(r.y) * sy)) - 1);
    const int wx1 = std::min(_dst.x + _dst.w, int(std::ceil(float(_dst.x) + float(r.x + r.w) * sx)) + 1);
    const int wy1 = std::min(_dst.y + _dst.h, int(std::ceil(float(_dst.y) + float(r.y + r.h) * sy)) + 1);
    if (wx1 > wx0 && wy1 > wy0) s.ShownRects.push_back(SDL_Rect{wx0, wy0, wx1 - wx0, wy1 - wy0});
  }
  SDL_RenderFlush(s.Renderer);
  s.Partial->Show(s.ShownRects, _outputHeight);
}

void Display::HandleEvent(const SDL_Event& _e) {
  switch (_e.type) {
    case SDL_WINDOWEVENT:
      switch (_e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          Activity::MarkRedrawAll();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      Activity::MarkRedrawAll();
      break;
    default:
      break;
  }
}

int Display::RefreshRate() {
  State& s = S();
  if (!s.Window || s.Headless) return 0;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(s.Window, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

Letterbox Display::CurrentLetterbox() {
  State& s = S();
  int ow = s.Width, oh = s.Height;
  if (s.Window && !s.Headless) SDL_GetWindowSizeInPixels(s.Window, &ow, &oh);
  return Letterbox::Fit(ow, oh, s.Width, s.Height);
}

Vector2 Display::WindowToScreen(float _x, float _y) {
  State& s = S();
  if (!s.Window || s.Headless) return {_x, float(s.Height) - _y};
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(s.Window, &ww, &wh);
  SDL_GetWindowSizeInPixels(s.Window, &ow, &oh);
  // Mouse coordinates are window points; on high-density displays the drawable has more pixels.
  float px = ww > 0 ? _x * float(ow) / float(ww) : _x;
  float py = wh > 0 ? _y * float(oh) / float(wh) : _y;
  return Letterbox::Fit(ow, oh, s.Width, s.Height).WindowToScreen(px, py);
}

}  // namespace engine
