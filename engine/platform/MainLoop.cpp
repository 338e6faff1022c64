#include "engine/platform/MainLoop.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// web/library.js: does nothing, but linking it keeps JavaScript helpers SDL's audio needs.
extern "C" void dazzle_web_keep_sdl_helpers();
#endif

#include "engine/core/Activity.h"

namespace engine {

#ifndef __EMSCRIPTEN__

int MainLoop::Run(std::function<bool()> _running, std::function<void()> _frame, std::function<int()> _finish, bool) {
  while (_running()) _frame();
  return _finish();
}

#else

namespace {

struct Loop {
  std::function<bool()> Running;
  std::function<void()> Frame;
  std::function<int()> Finish;
  bool Rests = false;
  bool First = true;
  double LastFrame = 0;  // seconds
};

Loop& L() {
  static Loop loop;
  return loop;
}

double NowSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Whether this display frame needs a game frame: an event or a wake is queued, or the nearest timed wait
// falls due before the next display frame (half a 60 Hz period of slack, as callbacks come about then).
bool Due(Loop& _loop) {
  if (!_loop.Rests || _loop.First) return true;
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  const double in = Activity::NextFrameIn();
  return in <= 0 || NowSeconds() - _loop.LastFrame + 0.5 / 60.0 >= in;
}

void Tick() {
  Loop& loop = L();
  if (!loop.Running()) {
    emscripten_cancel_main_loop();
    int code = loop.Finish();
    emscripten_force_exit(code);
    return;
  }
  if (!Due(loop)) return;
  const bool first = loop.First;
  loop.First = false;
  loop.LastFrame = NowSeconds();
  loop.Frame();
  // The page shows its loading notice until the game has drawn (web/shell.js), and tests time it.
  if (first) EM_ASM({ if (Module['onFirstFrame']) Module['onFirstFrame'](); });
}

}  // namespace

int MainLoop::Run(std::function<bool()> _running, std::function<void()> _frame, std::function<int()> _finish,
                  bool _rests) {
  dazzle_web_keep_sdl_helpers();
  Loop& loop = L();
  loop.Running = std::move(_running);
  loop.Frame = std::move(_frame);
  loop.Finish = std::move(_finish);
  loop.Rests = _rests;
  // 0 frames a second: the browser's animation frames. The last argument makes this call never return.
  emscripten_set_main_loop(&Tick, 0, 1);
  return 0;
}

#endif

}  // namespace engine
