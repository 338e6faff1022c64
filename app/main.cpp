// dazzle: the game's executable. Parses the command line, opens the window (or the headless screen) and
// runs the frame loop until the game quits.
#include <SDL.h>

#include <cstdio>

#include "app/Options.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace {

constexpr float DESIGN_HEIGHT = 1920;

bool quitRequested = false;

void PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quitRequested = true;
    if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
      quitRequested = true;  // until the game handles the back key itself, it quits
  }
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
  if (options.Headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "dazzle: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  int w = options.ScreenWidth ? options.ScreenWidth : 540;
  int h = options.ScreenHeight ? options.ScreenHeight : 960;
  SDL_Window* window = SDL_CreateWindow("Dazzle Dress-Up", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "dazzle: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  engine::Screen::Set(w, h, engine::Rect{0, 0, float(w), float(h)}, DESIGN_HEIGHT);
  engine::SceneManager::Init();
  engine::Time::SetFixedDelta(options.FixedDt);
  engine::FrameLoop::AddHandler(engine::FramePhase::Events, PumpEvents);
  engine::Log::Info("Dazzle Dress-Up started");

  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  while (!quitRequested && (options.MaxFrames == 0 || frames < options.MaxFrames)) {
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
    last = now;
    engine::FrameLoop::RunFrame(dt);
    ++frames;
    if (!options.Headless) SDL_Delay(16);
  }
  engine::SceneManager::Shutdown();
  SDL_DestroyWindow(window);
  SDL_Quit();
  engine::Log::Info("Dazzle Dress-Up stopped");
  return 0;
}
