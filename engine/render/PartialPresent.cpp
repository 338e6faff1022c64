#include "engine/render/PartialPresent.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <SDL_syswm.h>
#define DAZZLE_GLX 1
#endif

namespace engine {
#ifdef DAZZLE_GLX
namespace {

// A GL or GLX entry point by name, as a function pointer.
template <typename F>
F Resolve(const char* _name) {
  void* p = SDL_GL_GetProcAddress(_name);
  F fn = nullptr;
  static_assert(sizeof(fn) == sizeof(p));
  std::memcpy(&fn, &p, sizeof fn);
  return fn;
}

bool Contains(const char* _text, std::string_view _word) { return _text && std::string_view(_text).find(_word) != std::string_view::npos; }

}  // namespace
#endif

std::unique_ptr<PartialPresent> PartialPresent::For(SDL_Window* _window, const std::string& _rendererName) {
#ifdef DAZZLE_GLX
  // The "opengl" renderer draws through GLX on X11, unless SDL was told to use EGL there.
  if (!_window || _rendererName != "opengl") return nullptr;
  if (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(_window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  // A GPU presents for next to nothing (and copying to the front buffer could tear): software only.
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  auto getString = Resolve<GetString>("glGetString");
  const char* renderer = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
  if (!Contains(renderer, "llvmpipe") && !Contains(renderer, "softpipe") && !Contains(renderer, "Software Rasterizer"))
    return nullptr;
  // glXGetProcAddress answers for any name: the extension string says whether the copy exists.
  using QueryExtensions = const char* (*)(::Display*, int);
  auto query = Resolve<QueryExtensions>("glXQueryExtensionsString");
  if (!query || !Contains(query(info.info.x11.display, DefaultScreen(info.info.x11.display)), "GLX_MESA_copy_sub_buffer"))
    return nullptr;
  auto copy = Resolve<CopySubBuffer>("glXCopySubBufferMESA");
  if (!copy) return nullptr;
  return std::make_unique<PartialPresent>(copy, info.info.x11.display, static_cast<unsigned long>(info.info.x11.window));
#else
  (void)_window;
  (void)_rendererName;
  return nullptr;
#endif
}

void PartialPresent::Show(const std::vector<SDL_Rect>& _rects, int _outputHeight) const {
  // GLX counts rows from the bottom of the window.
  for (const SDL_Rect& r : _rects) copy(display, window, r.x, _outputHeight - (r.y + r.h), r.w, r.h);
}

}  // namespace engine
