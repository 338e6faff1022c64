/*
 * Copies a rectangle of the drawn frame into an RGB24 texture, at once through ReadPixels or later
 * through a queue. Request only stores the rectangle and callback; ProcessRequests empties the
 * queue, runs ReadPixels for each entry and hands the result to its callback. The queue and the
 * staging buffer are static and shared by every caller.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Display.h"

namespace engine {
namespace {

struct Pending {
  RectInt Rect;
  std::function<void(std::shared_ptr<Texture>)> Done;
};

std::vector<Pending>& Requests() {
  static std::vector<Pending> r;
  return r;
}

std::vector<uint8_t>& Scratch() {
  static std::vector<uint8_t> s;
  return s;
}

}  // namespace

bool ScreenCapture::ReadPixels(RectInt _rect, Texture& _into) {
  SDL_Renderer* r = Display::Renderer();
  const int sw = Display::ScreenWidth(), sh = Display::ScreenHeight();
  if (!r || _rect.width <= 0 || _rect.height <= 0 || _rect.x < 0 || _rect.y < 0 || _rect.x + _rect.width > sw ||
      _rect.y + _rect.height > sh)
    return false;
  // SDL_RenderReadPixels reads whichever target is bound, so the screen target is bound first; it
  // stays bound afterwards.
  SDL_SetRenderTarget(r, Display::Target());
  // SDL measures y down from the top: on a screen 1080 high, y = 100 with height 200 starts at
  // 1080 - 300 = 780.
  SDL_Rect src{_rect.x, sh - (_rect.y + _rect.height), _rect.width, _rect.height};
  const size_t row = size_t(_rect.width) * 3;
  std::vector<uint8_t>& buf = Scratch();
  buf.resize(row * _rect.height);
  if (SDL_RenderReadPixels(r, &src, SDL_PIXELFORMAT_RGB24, buf.data(), int(row)) != 0) {
    Log::Error(std::string("Cannot read the screen: ") + SDL_GetError());
    return false;
  }
  bool reuse = _into.Format() == TextureFormat::RGB24 && _into.Width() >= _rect.width && _into.Height() >= _rect.height;
  if (!reuse) {
    auto fresh = Texture::Create(_rect.width, _rect.height, TextureFormat::RGB24);
    if (!fresh) return false;
    _into = std::move(fresh).Value();
  }
  // SDL hands rows top first; the texture keeps the bottom row first.
  uint8_t* dst = _into.Data().data();
  // A reused texture may be wider than the rectangle, so rows step by its own stride; pixels
  // outside the rectangle keep their old values.
  const size_t dstRow = _into.RowBytes();
  for (int y = 0; y < _rect.height; ++y)
    std::memcpy(dst + size_t(y) * dstRow, buf.data() + size_t(_rect.height - 1 - y) * row, row);
  _into.Apply();
  return true;
}

void ScreenCapture::Request(RectInt _rect, std::function<void(std::shared_ptr<Texture>)> _done) {
  Requests().push_back({_rect, std::move(_done)});
}

void ScreenCapture::ProcessRequests() {
  if (Requests().empty()) return;
  std::vector<Pending> now;
  now.swap(Requests());  // a callback may ask for the next frame's capture
  for (Pending& p : now) {
    auto t = std::make_shared<Texture>();
    bool ok = ReadPixels(p.Rect, *t);
    if (p.Done) p.Done(ok ? t : nullptr);
  }
}

}  // namespace engine
