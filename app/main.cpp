// dazzle: the game's executable. Parses the command line, opens the window (or the headless screen) and
// runs the frame loop until the game quits.
#include <SDL.h>

#include <cstdio>

#include "app/Options.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/UiRenderer.h"

#ifndef DAZZLE_CONTENT_BUILD_DIR
#define DAZZLE_CONTENT_BUILD_DIR "content"
#endif

namespace {

bool quitRequested = false;

void PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quitRequested = true;
    if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
      quitRequested = true;  // until the game handles the back key itself, it quits
    // Pointer positions come in window points; the game plays the letterboxed device screen.
    engine::Input::HandleSdlEvent(e, [](engine::Vector2 _w) { return engine::Display::WindowToScreen(_w.x, _w.y); });
  }
}

engine::Display::Settings DisplaySettings(const Options& _o) {
  engine::Display::Settings s;
  s.Headless = _o.Headless;
  s.ScreenWidth = _o.ScreenWidth;
  s.ScreenHeight = _o.ScreenHeight;
  if (_o.HasSafeArea) s.SafeArea = engine::Rect{_o.SafeX, _o.SafeY, _o.SafeW, _o.SafeH};
  return s;
}

}  // namespace

int main(int _argc, char** _argv) {
  Options options;
  std::string error;
  if (!options.Parse(_argc, _argv, error)) {
    if (!error.empty()) std::fprintf(stderr, "dazzle: %s\n", error.c_str());
    std::fputs(Options::Usage(), stderr);
    return error.empty() ? 0 : 2;
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0 || !engine::Display::Open(DisplaySettings(options), error)) {
    std::fprintf(stderr, "dazzle: %s\n", error.empty() ? SDL_GetError() : error.c_str());
    return 1;
  }
  std::string content = options.ContentDir.empty() ? DAZZLE_CONTENT_BUILD_DIR : options.ContentDir;
  engine::SceneManager::Init();
  engine::SceneManager::SetContentRoot(content);
  engine::FontLibrary::AddSearchFolder(content + "/fonts");
  engine::RegisterRenderComponents();
  engine::Time::SetFixedDelta(options.FixedDt);
  engine::FrameLoop::AddHandler(engine::FramePhase::Events, PumpEvents);
  engine::Input::Install();
  engine::UiRenderer::Install();
  engine::Log::Info("Dazzle Dress-Up started");
  if (!options.Scene.empty()) engine::SceneManager::LoadSceneAsync(options.Scene);

  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  while (!quitRequested && (options.MaxFrames == 0 || frames < options.MaxFrames)) {
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
    last = now;
    engine::FrameLoop::RunFrame(dt);
    ++frames;
    if (!options.Headless) SDL_Delay(1);  // the renderer's present paces a window; this only yields
  }
  engine::SceneManager::Shutdown();
  engine::Display::Close();
  SDL_Quit();
  engine::Log::Info("Dazzle Dress-Up stopped");
  return 0;
}
