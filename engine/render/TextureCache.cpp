/*
 * Keeps SDL textures in step with engine textures. Get and GetCombined find an entry by address,
 * accept it only when its source is the same live object at the same version, and otherwise pass
 * the pixels through Upload, which rewrites the old GPU texture if the size still fits. The cache
 * owns the SDL textures and frees them in Sweep and the destructor, so it must be destroyed before
 * its renderer. The static functions share the premultiply choice with other threads through
 * atomics.
 */
#include "engine/render/TextureCache.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/SplitAlpha.h"

namespace engine {
namespace {

// Same source object still alive: a new texture allocated at a freed address must not match.
bool SameSource(const std::weak_ptr<Texture>& _held, const std::shared_ptr<Texture>& _now) {
  // Pointers that order neither way share a control block, and the held weak_ptr keeps that block
  // from being reused, so a new object at the old address compares different.
  return !_held.owner_before(_now) && !_now.owner_before(_held) && !_held.expired();
}

// What the caches that exist upload, for the workers that prepare pixels: the last one made decides
// (there is one per display, and one display).
std::atomic<int> liveCaches{0};
std::atomic<bool> lastPremultiply{false};
std::atomic<bool> expected{false};

}  // namespace

TextureCache::TextureCache(SDL_Renderer* _renderer, bool _premultiply)
    : renderer(_renderer), premultiply(_premultiply) {
  // Stored before the count rises, so a thread that sees this cache counted also sees its choice.
  lastPremultiply = _premultiply;
  ++liveCaches;
}

TextureCache::~TextureCache() {
  for (auto& [k, e] : single) SDL_DestroyTexture(e.Gpu);
  for (auto& [k, e] : combined) SDL_DestroyTexture(e.Gpu);
  --liveCaches;
}

std::optional<bool> TextureCache::UploadPremultiplied() {
  // Nothing clears expected, so after ExpectUploads there is an answer even with no cache alive.
  if (liveCaches.load() <= 0 && !expected.load()) return std::nullopt;
  return lastPremultiply.load();
}

void TextureCache::ExpectUploads(bool _premultiplied) {
  lastPremultiply = _premultiplied;
  expected = true;
}

SDL_Texture* TextureCache::Upload(Texture& _texture, const Texture* _alpha, SDL_Texture* _gpu) {
  const int w = _texture.Width(), h = _texture.Height();
  if (_gpu) {
    int gw = 0, gh = 0;
    SDL_QueryTexture(_gpu, nullptr, nullptr, &gw, &gh);
    // An SDL texture cannot change size, so a resized source needs a new one; the caller must
    // replace its pointer with the returned one.
    if (gw != w || gh != h) {
      SDL_DestroyTexture(_gpu);
      _gpu = nullptr;
    }
  }
  if (!_gpu) {
    _gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!_gpu) {
      Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureScaleMode(_gpu, SDL_ScaleModeLinear);
  }
  // Everything goes up as RGBA32; premultiplied where the blend modes allow, so that filtered edges of
  // transparent art blend without dark fringes.
  if (std::unique_ptr<Texture::UploadForm> form = _texture.TakeUploadForm(_alpha ? _alpha->Version() : 0, premultiply)) {
    SDL_UpdateTexture(_gpu, nullptr, form->Pixels.Data(), w * 4);
    ++preparedUploads;
  } else if (!_alpha && _texture.Format() == TextureFormat::RGBA32 && !premultiply) {
    SDL_UpdateTexture(_gpu, nullptr, _texture.Data().data(), w * 4);
  } else {
    // One buffer serves all conversions and keeps its storage between them; its contents matter
    // only until the update below.
    staging.resize(size_t(w) * h * 4);
    SplitAlpha::ToRgba(_texture, _alpha, premultiply, staging.data());
    if (_alpha) ++combinations;
    SDL_UpdateTexture(_gpu, nullptr, staging.data(), w * 4);
  }
  ++uploads;
  return _gpu;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& _texture) {
  if (!_texture || _texture->Width() <= 0 || _texture->Height() <= 0) return nullptr;
  Entry& e = single[_texture.get()];
  if (e.Gpu && SameSource(e.Source, _texture) && e.Version == _texture->Version()) return e.Gpu;
  // A failed upload stores null here, so the next Get tries again and Sweep drops the entry if
  // none does.
  e.Gpu = Upload(*_texture, nullptr, e.Gpu);
  e.Source = _texture;
  e.Version = _texture->Version();
  return e.Gpu;
}

SDL_Texture* TextureCache::GetCombined(const std::shared_ptr<Texture>& _colour, const std::shared_ptr<Texture>& _alpha) {
  if (!_alpha) return Get(_colour);
  if (!_colour || _colour->Width() <= 0 || _colour->Height() <= 0) return nullptr;
  PairEntry& e = combined[PairKey{_colour.get(), _alpha.get()}];
  if (e.Gpu && SameSource(e.Colour, _colour) && SameSource(e.Alpha, _alpha) && e.ColourVersion == _colour->Version() &&
      e.AlphaVersion == _alpha->Version())
    return e.Gpu;
  e.Gpu = Upload(*_colour, _alpha.get(), e.Gpu);
  e.Colour = _colour;
  e.Alpha = _alpha;
  e.ColourVersion = _colour->Version();
  e.AlphaVersion = _alpha->Version();
  return e.Gpu;
}

void TextureCache::Sweep() {
  std::erase_if(single, [](auto& _kv) {
    if (!_kv.second.Source.expired() && _kv.second.Gpu) return false;
    if (_kv.second.Gpu) SDL_DestroyTexture(_kv.second.Gpu);
    return true;
  });
  std::erase_if(combined, [](auto& _kv) {
    // A pair needs both sources: losing either one frees the combined texture.
    if (!_kv.second.Colour.expired() && !_kv.second.Alpha.expired() && _kv.second.Gpu) return false;
    if (_kv.second.Gpu) SDL_DestroyTexture(_kv.second.Gpu);
    return true;
  });
}

}  // namespace engine
