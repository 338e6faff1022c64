#pragma once
// GPU copies of engine textures, made lazily on first draw.
//
// A texture is uploaded once and again only when its Version() changes; its GPU copy is freed once the
// last shared_ptr to it is gone (Sweep, run after every frame). A split-alpha pair (colour, alpha) is
// combined on the CPU once and cached under both textures' identities and versions, so drawing it is one
// textured quad.
//
// Everything goes up as RGBA32, premultiplied where the renderer's blend modes allow. A texture that
// carries an upload form made for what the cache uploads (Texture::UploadForm, prepared off the main
// thread when an asset loads; UploadPremultiplied says which kind) is copied up as it is, and the form is
// let go; any other texture is converted here, on the main thread.
//
// Rows: engine textures keep row 0 at the bottom and are uploaded as they are, so GPU texel row r is
// engine row r and the texture coordinate v of a y-up pixel row y is simply y / height.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/io/Texture.h"

namespace engine {

class TextureCache {
 public:
  TextureCache(SDL_Renderer* _renderer, bool _premultiply);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GPU texture for _texture, uploading it if it is new or changed; nullptr for an empty texture.
  SDL_Texture* Get(const std::shared_ptr<Texture>& _texture);
  // The GPU texture of the colour texture's RGB with the alpha texture's level.
  SDL_Texture* GetCombined(const std::shared_ptr<Texture>& _colour, const std::shared_ptr<Texture>& _alpha);

  // Frees GPU copies whose textures are gone.
  void Sweep();

  bool Premultiplied() const { return premultiply; }
  // Statistics for tests: uploads done, combinations computed here, uploads of a prepared form, entries held.
  uint64_t Uploads() const { return uploads; }
  uint64_t Combinations() const { return combinations; }
  uint64_t PreparedUploads() const { return preparedUploads; }
  size_t Size() const { return single.size() + combined.size(); }

  // Whether pixels prepared for upload now should be premultiplied (what the caches that exist upload,
  // else what the display about to open is expected to); nullopt while nothing would take them. Any
  // thread.
  static std::optional<bool> UploadPremultiplied();
  // Said before the display opens, so that sheets decoding while it starts are prepared for it. A wrong
  // guess costs only a conversion on the main thread at upload. Main thread.
  static void ExpectUploads(bool _premultiplied);

 private:
  struct Entry {
    std::weak_ptr<Texture> Source;
    uint64_t Version = 0;
    SDL_Texture* Gpu = nullptr;
  };
  struct PairKey {
    const Texture* Colour;
    const Texture* Alpha;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& _k) const {
      return std::hash<const void*>()(_k.Colour) * 31 ^ std::hash<const void*>()(_k.Alpha);
    }
  };
  struct PairEntry {
    std::weak_ptr<Texture> Colour, Alpha;
    uint64_t ColourVersion = 0, AlphaVersion = 0;
    SDL_Texture* Gpu = nullptr;
  };

  // Writes _texture's pixels (with _alpha's level, when given) into _gpu, recreated when its size differs.
  // Returns the texture to use.
  SDL_Texture* Upload(Texture& _texture, const Texture* _alpha, SDL_Texture* _gpu);

  SDL_Renderer* renderer;
  bool premultiply;
  std::unordered_map<const Texture*, Entry> single;
  std::unordered_map<PairKey, PairEntry, PairHash> combined;
  std::vector<uint8_t> staging;
  uint64_t uploads = 0;
  uint64_t combinations = 0;
  uint64_t preparedUploads = 0;
};

}  // namespace engine
