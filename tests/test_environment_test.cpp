// Every test runs headless: SDL's offscreen video and dummy audio drivers, unless the caller chose others.
#include <cstdlib>

namespace {

struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} headlessDrivers;

}  // namespace
