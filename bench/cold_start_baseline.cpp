// The cold start's baseline: the least a process must do to show the cover. While it starts SDL's video
// on the offscreen driver (as the game does headless) and opens the hidden window with an accelerated
// renderer (the software one if there is none), it decodes the cover's sheet files (given on the command
// line) on as many threads as the game's worker pool has and joins each colour sheet with its alpha into
// the RGBA the renderer takes, as the game does beside its own display's start. Then it uploads every
// sheet, draws each once over the screen, waits for the frame to be drawn and says "shown" on stderr.
// bench/cold_start_bench.cpp times it from process start to that line.
//
// usage: cold_start_baseline WIDTH HEIGHT FILE...   (an alpha file is its colour file's name + "A.png")
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/SheetDecoder.h"

namespace {

using Image = bench::SheetDecoder::Image;

// The file that holds _colour's alpha, or -1.
int AlphaOf(const std::vector<std::string>& _files, size_t _colour) {
  const std::string& c = _files[_colour];
  const size_t dot = c.rfind('.');
  const std::string alpha = c.substr(0, dot) + "A.png";
  for (size_t i = 0; i < _files.size(); ++i)
    if (_files[i] == alpha) return int(i);
  return -1;
}

// Every colour sheet as RGBA, opaque where it has no alpha file.
bool DecodeSheets(const std::vector<std::string>& _files, int _threads, std::vector<Image>& _sheets) {
  std::vector<Image> images;
  if (!bench::SheetDecoder::DecodeAll(_files, _threads, images)) return false;
  std::vector<size_t> colours;
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i].Channels == 3) colours.push_back(i);
  _sheets.assign(colours.size(), Image{});
  bench::SheetDecoder::ForEach(colours.size(), _threads, [&](size_t _k) {
    const Image& c = images[colours[_k]];
    const int a = AlphaOf(_files, colours[_k]);
    const Image* alpha = a >= 0 && images[size_t(a)].Width == c.Width && images[size_t(a)].Height == c.Height ? &images[size_t(a)] : nullptr;
    Image& out = _sheets[_k];
    out = Image{c.Width, c.Height, 4, std::vector<uint8_t>(size_t(c.Width) * size_t(c.Height) * 4)};
    const size_t n = size_t(c.Width) * size_t(c.Height);
    for (size_t p = 0; p < n; ++p) {
      out.Pixels[p * 4] = c.Pixels[p * 3];
      out.Pixels[p * 4 + 1] = c.Pixels[p * 3 + 1];
      out.Pixels[p * 4 + 2] = c.Pixels[p * 3 + 2];
      out.Pixels[p * 4 + 3] = alpha ? alpha->Pixels[p] : 255;
    }
  });
  return true;
}

}  // namespace

int main(int _argc, char** _argv) {
  if (_argc < 3) {
    std::fputs("usage: cold_start_baseline WIDTH HEIGHT FILE...\n", stderr);
    return 2;
  }
  int w = std::atoi(_argv[1]), h = std::atoi(_argv[2]);
  std::vector<std::string> files(_argv + 3, _argv + _argc);
  std::vector<Image> sheets;
  bool decoded = false;
  std::thread decoding([&] { decoded = DecodeSheets(files, bench::SheetDecoder::GameWorkerThreads(), sheets); });
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::fprintf(stderr, "SDL: %s\n", SDL_GetError()), 1;
  SDL_Window* window = SDL_CreateWindow("baseline", 0, 0, w, h, SDL_WINDOW_HIDDEN);
  if (!window) return std::fprintf(stderr, "window: %s\n", SDL_GetError()), 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return std::fprintf(stderr, "renderer: %s\n", SDL_GetError()), 1;
  decoding.join();
  if (!decoded || sheets.empty()) return std::fputs("a sheet did not decode\n", stderr), 1;
  SDL_RenderClear(renderer);
  std::vector<SDL_Texture*> textures;
  for (const Image& s : sheets) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s.Width, s.Height);
    if (!t) return std::fprintf(stderr, "texture: %s\n", SDL_GetError()), 1;
    SDL_UpdateTexture(t, nullptr, s.Pixels.data(), s.Width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, t, nullptr, nullptr);
    textures.push_back(t);
  }
  // The frame, waited for: reading a pixel back returns once the driver has drawn it.
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  SDL_RenderPresent(renderer);
  std::fputs("shown\n", stderr);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
