// The cold start's baseline: the least a process must do to show the cover. It starts SDL's video on
// the offscreen driver as the game does headless, opens the hidden 1080 x 1920 window with an
// accelerated renderer (the software one if there is none), decodes the cover's sheet files (given on
// the command line) on as many threads as the game's worker pool has, ends one frame and says "shown" on
// stderr. bench/cold_start_bench.cpp times it from process start to that line.
//
// usage: cold_start_baseline WIDTH HEIGHT FILE...
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/SheetDecoder.h"

int main(int _argc, char** _argv) {
  if (_argc < 3) {
    std::fputs("usage: cold_start_baseline WIDTH HEIGHT FILE...\n", stderr);
    return 2;
  }
  int w = std::atoi(_argv[1]), h = std::atoi(_argv[2]);
  std::vector<std::string> files(_argv + 3, _argv + _argc);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::fprintf(stderr, "SDL: %s\n", SDL_GetError()), 1;
  SDL_Window* window = SDL_CreateWindow("baseline", 0, 0, w, h, SDL_WINDOW_HIDDEN);
  if (!window) return std::fprintf(stderr, "window: %s\n", SDL_GetError()), 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return std::fprintf(stderr, "renderer: %s\n", SDL_GetError()), 1;
  if (!bench::SheetDecoder::DecodeAll(files, bench::SheetDecoder::GameWorkerThreads()))
    return std::fputs("a sheet did not decode\n", stderr), 1;
  // One frame, waited for: reading a pixel back returns once the driver has drawn it.
  SDL_RenderClear(renderer);
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  SDL_RenderPresent(renderer);
  std::fputs("shown\n", stderr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
