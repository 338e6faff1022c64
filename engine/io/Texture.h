#pragma once
// Texture: pixels in memory (no mip levels), filled by code, by decoding a JPEG/PNG or from raw bytes.
//
// Row order: row 0 is the BOTTOM row, like the rest of the engine (y-up, origin bottom-left), so a
// screen read-back can be stored as it comes and a pixel (x, y) is at Data()[(y * Width() + x) * bpp].
// Decoding and encoding flip, so files look right in any viewer. Rows are tightly packed.
//
// Apply() marks the pixels as changed: it gives the texture a new Version(). Versions are unique across
// all textures in the process, so a renderer that caches an upload by (texture, version) can never
// confuse one texture's pixels with another's. Writing pixels does not bump the version by itself:
// callers batch their writes and Apply once, as with GPU textures.
//
// Decoding touches no SDL or GL state and may run on a worker thread; a Texture itself is not shared
// between threads without the caller's own synchronisation.
//
// A texture may carry its upload form: its pixels already converted to what a renderer copies to the GPU
// (see UploadForm), made off the main thread when an asset loads so that the first draw only uploads.
// It describes the texture at one version; copies do not carry it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Color32.h"
#include "engine/io/IoResult.h"
#include "engine/io/PixelBuffer.h"
#include "engine/io/TextureFormat.h"

namespace engine {

class Texture {
 public:
  // Limits for anything built from outside bytes: a crafted header must not reserve gigabytes.
  static constexpr int MAX_DIMENSION = 8192;
  static constexpr size_t MAX_PIXEL_BYTES = size_t(256) << 20;

  Texture() = default;  // 0 x 0 RGBA32
  Texture(const Texture& _other);
  Texture& operator=(const Texture& _other);
  // Moving hands over the pixels and the version; the source becomes an empty 0 x 0 texture.
  Texture(Texture&& _other) noexcept;
  Texture& operator=(Texture&& _other) noexcept;

  // A texture of the given size, all bytes zero (transparent black, or black without alpha).
  // Fails with InvalidArgument for a negative size and TooLarge beyond the limits.
  static IoResult<Texture> Create(int _width, int _height, TextureFormat _format);

  // Decodes a JPEG or PNG (told apart by signature) into RGBA32, or into RGB24 when the image has no
  // alpha; see ImageCodec for the rules. On failure the texture is left as it was.
  IoStatus LoadImage(std::span<const uint8_t> _bytes);
  // Replaces the pixels with raw bytes in this texture's format and size (bottom row first).
  IoStatus LoadRawTextureData(std::span<const uint8_t> _bytes);

  int Width() const { return width; }
  int Height() const { return height; }
  TextureFormat Format() const { return format; }
  size_t RowBytes() const { return size_t(width) * BytesPerPixel(format); }
  std::span<uint8_t> Data() { return pixels; }
  std::span<const uint8_t> Data() const { return pixels; }

  // Region copies in the texture's own format, rows bottom first. Out-of-bounds regions fail.
  IoResult<std::vector<uint8_t>> GetPixels(RectInt _region) const;
  IoStatus SetPixels(RectInt _region, std::span<const uint8_t> _bytes);
  // Single pixels as Color32: missing channels read as 255 (alpha) or the grey level (Alpha8 reads
  // as r = g = b = 0, a = level); writes drop the channels the format lacks. No bounds forgiveness.
  Color32 GetPixel(int _x, int _y) const;
  void SetPixel(int _x, int _y, Color32 _colour);

  void Apply() { version = NextVersion(); }
  uint64_t Version() const { return version; }

  // The pixels as a renderer uploads them: RGBA32 of this texture's size, rows bottom first, combined
  // with an alpha texture's level when AlphaVersion names one (0: the texture alone), and premultiplied
  // or not. Version and AlphaVersion say which pixels they were made from.
  struct UploadForm {
    PixelBuffer Pixels;
    bool Premultiplied = false;
    uint64_t Version = 0;
    uint64_t AlphaVersion = 0;
  };
  void SetUploadForm(UploadForm _form);
  // Hands the form over (and forgets it) when it was made from this texture's current pixels with that
  // alpha version and premultiplication; nullptr otherwise. A form made from pixels the texture no longer
  // has is dropped; one made for another alpha texture or premultiplication is kept for that use.
  std::unique_ptr<UploadForm> TakeUploadForm(uint64_t _alphaVersion, bool _premultiplied);
  bool HasUploadForm() const { return uploadForm != nullptr; }

  // JPEG at _quality (1..100; the game's photos use 75) and lossless PNG. Alpha8 encodes as grey.
  IoResult<std::vector<uint8_t>> EncodeToJPG(int _quality = 75) const;
  IoResult<std::vector<uint8_t>> EncodeToPNG() const;

  // Used by the codecs to hand over a decoded buffer without a copy.
  static Texture Adopt(int _width, int _height, TextureFormat _format, std::vector<uint8_t> _pixels);

 private:
  static uint64_t NextVersion();
  static IoStatus CheckSize(int _width, int _height, TextureFormat _format);
  bool Contains(RectInt _region) const;

  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  std::vector<uint8_t> pixels;
  uint64_t version = NextVersion();
  std::unique_ptr<UploadForm> uploadForm;
};

}  // namespace engine
