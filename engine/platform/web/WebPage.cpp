#include "engine/platform/web/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <string>

// The file is handed to the browser as a blob link clicked on the page's behalf: nothing leaves the
// page, and the link is revoked once the browser has taken the file.
EM_JS(int, dazzle_offer_download, (const char* _name, const char* _mime, const unsigned char* _bytes, int _size), {
  if (typeof document === 'undefined') return 0;
  const blob = new Blob([HEAPU8.slice(_bytes, _bytes + _size)], {type: UTF8ToString(_mime)});
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = UTF8ToString(_name);
  a.style.display = 'none';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
  if (Module['onDownload']) Module['onDownload'](UTF8ToString(_name), _size);
  return 1;
});

// The browser's back gesture (or button) reaches the game as the back key: the page calls this when
// its history entry is popped (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void dazzle_web_back() {
  for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
  }
}
#endif

namespace engine {

bool WebPage::OfferDownload(std::string_view _fileName, std::string_view _mimeType, std::span<const unsigned char> _bytes) {
#ifdef __EMSCRIPTEN__
  std::string name(_fileName), mime(_mimeType);
  return dazzle_offer_download(name.c_str(), mime.c_str(), _bytes.data(), int(_bytes.size())) != 0;
#else
  (void)_fileName, (void)_mimeType, (void)_bytes;
  return false;
#endif
}

}  // namespace engine
