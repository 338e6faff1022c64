// The two plain SDL programs a screen's cost per second is judged against (bench/idle_bench.cpp):
//
//   every-frame  presents a static texture 60 times a second (or at the display's rate, with vsync), as a
//                loop that never rests does: copy the texture to the window and present; headless, copy it
//                into a screen texture and wait for the driver to finish, as the game's headless frame ends
//   on-change    draws that texture once, and again only when the window asks (shown, exposed, resized);
//                otherwise it sleeps in SDL's event wait (headless, where there is nothing to wait on, in
//                quarter-second sleeps that look at the queue for a quit, as the game does)
//
// Same set-up as the game's display: SDL's offscreen driver headless, an accelerated renderer with
// batching, vsync in a window, a device-screen texture of the given size shown letterboxed. It runs until
// killed (SIGTERM ends it through SDL's quit) or for SECONDS, and prints "ready" once the first frame is
// shown, so a measurement can start then.
//
// usage: idle_baseline every-frame|on-change WIDTH HEIGHT [--headless] [SECONDS]   (0 0: the game's window size)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fputs("usage: idle_baseline every-frame|on-change WIDTH HEIGHT [--headless] [SECONDS]\n", stderr);
  return 2;
}

struct Screen {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Picture = nullptr;  // the static picture
  SDL_Texture* Target = nullptr;   // headless: where frames are drawn
  bool Headless = false;
  int W = 0, H = 0;
  void (*GlFinish)() = nullptr;
};

// A picture with some detail, so no driver can skip it as a flat colour.
SDL_Texture* MakePicture(SDL_Renderer* _r, int _w, int _h) {
  std::vector<Uint32> pixels(size_t(_w) * size_t(_h));
  for (int y = 0; y < _h; ++y)
    for (int x = 0; x < _w; ++x)
      pixels[size_t(y) * size_t(_w) + size_t(x)] = 0xFF000000u | Uint32((x * 255) / _w) << 16 | Uint32((y * 255) / _h) << 8 | Uint32((x ^ y) & 0xFF);
  SDL_Texture* t = SDL_CreateTexture(_r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, _w, _h);
  if (t) SDL_UpdateTexture(t, nullptr, pixels.data(), _w * 4);
  return t;
}

// The picture on screen: headless into the screen texture, finished; in a window letterboxed, presented.
void Show(Screen& _s) {
  if (_s.Headless) {
    SDL_SetRenderTarget(_s.Renderer, _s.Target);
    SDL_RenderCopy(_s.Renderer, _s.Picture, nullptr, nullptr);
    SDL_RenderFlush(_s.Renderer);
    if (_s.GlFinish) _s.GlFinish();
    return;
  }
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(_s.Renderer, &ow, &oh);
  double fit = std::min(double(ow) / _s.W, double(oh) / _s.H);
  SDL_Rect dst{int((ow - _s.W * fit) / 2), int((oh - _s.H * fit) / 2), int(_s.W * fit), int(_s.H * fit)};
  SDL_SetRenderDrawColor(_s.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(_s.Renderer);
  // Shown pixel for pixel, the nearest texel is the filtered one, and cheaper to find (as the game does).
  SDL_SetTextureScaleMode(_s.Picture, dst.w == _s.W && dst.h == _s.H ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(_s.Renderer, _s.Picture, nullptr, &dst);
  SDL_RenderPresent(_s.Renderer);
}

bool AsksForDrawing(const SDL_Event& _e) {
  if (_e.type == SDL_RENDER_TARGETS_RESET || _e.type == SDL_RENDER_DEVICE_RESET) return true;
  if (_e.type != SDL_WINDOWEVENT) return false;
  switch (_e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

}  // namespace

int main(int _argc, char** _argv) {
  if (_argc < 4) return Usage();
  std::string mode = _argv[1];
  if (mode != "every-frame" && mode != "on-change") return Usage();
  Screen s;
  s.W = std::atoi(_argv[2]);
  s.H = std::atoi(_argv[3]);
  double seconds = 0;
  for (int i = 4; i < _argc; ++i) {
    if (std::strcmp(_argv[i], "--headless") == 0) s.Headless = true;
    else seconds = std::atof(_argv[i]);
  }
  if (s.W < 0 || s.H < 0) return Usage();
  if (s.Headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "idle_baseline: %s\n", SDL_GetError());
    return 1;
  }
  if (s.W == 0 || s.H == 0) {
    // The game's own default screen in a window: 9:16 portrait at 85% of the desktop's height.
    SDL_DisplayMode desktop;
    s.H = SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.h > 0 ? std::max(160, int(desktop.h * 0.85)) : 1920;
    s.W = s.H * 9 / 16;
  }
  s.Window = SDL_CreateWindow("idle baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.W, s.H,
                              s.Headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (s.Headless ? 0 : SDL_RENDERER_PRESENTVSYNC);
  if (s.Window) s.Renderer = SDL_CreateRenderer(s.Window, -1, flags);
  if (!s.Renderer) {
    std::fprintf(stderr, "idle_baseline: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(s.Renderer, &info);
  if (info.name && std::strncmp(info.name, "opengl", 6) == 0) {
    void* p = SDL_GL_GetProcAddress("glFinish");
    std::memcpy(&s.GlFinish, &p, sizeof p);
  }
  s.Picture = MakePicture(s.Renderer, s.W, s.H);
  if (s.Headless) s.Target = SDL_CreateTexture(s.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.W, s.H);
  if (!s.Picture || (s.Headless && !s.Target)) {
    std::fprintf(stderr, "idle_baseline: %s\n", SDL_GetError());
    return 1;
  }
  SDL_DisplayMode display;
  int refresh = !s.Headless && SDL_GetWindowDisplayMode(s.Window, &display) == 0 ? display.refresh_rate : 0;
  const double period = 1.0 / (refresh > 0 ? refresh : 60);
  const double frequency = double(SDL_GetPerformanceFrequency());
  auto now = [&] { return double(SDL_GetPerformanceCounter()) / frequency; };
  const double end = seconds > 0 ? now() + seconds : 0;

  Show(s);
  std::printf("ready\n");
  std::fflush(stdout);
  bool running = true;
  if (mode == "every-frame") {
    double next = now() + period;
    while (running && (end == 0 || now() < end)) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) running = false;
      Show(s);
      // Vsync paces a window where the driver waits; the clock paces the rest.
      double left = next - now();
      if (left > 0) SDL_Delay(Uint32(left * 1000.0 + 0.5));
      next = std::max(next + period, now());
    }
  } else {
    while (running && (end == 0 || now() < end)) {
      SDL_Event e;
      bool got;
      if (s.Headless) {
        SDL_Delay(250);
        got = SDL_PollEvent(&e) == 1;
      } else {
        got = SDL_WaitEventTimeout(&e, 250) == 1;
      }
      if (!got) continue;
      if (e.type == SDL_QUIT) running = false;
      else if (AsksForDrawing(e)) Show(s);
    }
  }
  SDL_DestroyTexture(s.Picture);
  if (s.Target) SDL_DestroyTexture(s.Target);
  SDL_DestroyRenderer(s.Renderer);
  SDL_DestroyWindow(s.Window);
  SDL_Quit();
  return 0;
}
