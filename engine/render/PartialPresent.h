#pragma once
// PartialPresent: shows only the parts of the window a frame changed, where the platform can and where
// it pays. Under software OpenGL (Mesa's llvmpipe or softpipe) on X11 a present is a CPU copy of the
// whole window to the X server, dearer than the little a moving title or heart redraws; there the back
// buffer is kept from frame to frame (it is never swapped) and GLX_MESA_copy_sub_buffer copies the
// changed rectangles to the window. Anywhere else (a GPU, Wayland, a phone, the browser) the display
// presents whole frames as before.
#include <memory>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Window;

namespace engine {

class PartialPresent {
 public:
  // The way for this window and renderer, or null. The renderer's GL context must be current.
  static std::unique_ptr<PartialPresent> For(SDL_Window* _window, const std::string& _rendererName);

  // Copies the rectangles (window output pixels, y down) of the back buffer to the window. The renderer's
  // drawing must have been flushed.
  void Show(const std::vector<SDL_Rect>& _rects, int _outputHeight) const;

  using CopySubBuffer = void (*)(void* _display, unsigned long _drawable, int _x, int _y, int _w, int _h);
  PartialPresent(CopySubBuffer _copy, void* _display, unsigned long _window)
      : copy(_copy), display(_display), window(_window) {}

 private:
  CopySubBuffer copy;
  void* display;
  unsigned long window;
};

}  // namespace engine
