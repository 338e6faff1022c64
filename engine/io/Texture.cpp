/*
 * Keeps a pixel vector together with the size, format and version that describe it. The offset
 * arithmetic relies on the vector holding exactly width * height * bytes per pixel: Create checks
 * the size and allocates to match, while Adopt takes the caller's word for it. Copying and
 * LoadImage draw a new version themselves, but LoadRawTextureData, SetPixels and SetPixel leave
 * that to a later Apply. TakeUploadForm compares versions to decide whether a stored form still
 * matches.
 */
#include "engine/io/Texture.h"

#include <atomic>
#include <cstring>
#include <string>
#include <utility>

#include "engine/io/ImageCodec.h"

namespace engine {

// The atomic increment gives concurrent callers distinct numbers. The first is 1, so 0 stays free
// to mean "no alpha texture" in UploadForm::AlphaVersion.
uint64_t Texture::NextVersion() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

// A copy is a different texture: it gets its own version so no cache mistakes it for the original.
Texture::Texture(const Texture& _other)
    : width(_other.width), height(_other.height), format(_other.format), pixels(_other.pixels) {}

Texture& Texture::operator=(const Texture& _other) {
  if (this != &_other) {
    width = _other.width;
    height = _other.height;
    format = _other.format;
    pixels = _other.pixels;
    version = NextVersion();
    // The form was made from the pixels just replaced.
    uploadForm.reset();
  }
  return *this;
}

// The member initialisers run first, so the assignment works on a valid empty texture.
Texture::Texture(Texture&& _other) noexcept { *this = std::move(_other); }

Texture& Texture::operator=(Texture&& _other) noexcept {
  if (this != &_other) {
    width = std::exchange(_other.width, 0);
    height = std::exchange(_other.height, 0);
    format = _other.format;
    pixels = std::move(_other.pixels);
    // A moved-from vector is only promised to be valid, so clearing it makes the source truly
    // match its 0 x 0 size.
    _other.pixels.clear();
    // The source gets a fresh number, so two textures never share one version after a move.
    version = std::exchange(_other.version, NextVersion());
    uploadForm = std::move(_other.uploadForm);
  }
  return *this;
}

// Replaces any earlier form unchecked; TakeUploadForm does the matching.
void Texture::SetUploadForm(UploadForm _form) { uploadForm = std::make_unique<UploadForm>(std::move(_form)); }

std::unique_ptr<Texture::UploadForm> Texture::TakeUploadForm(uint64_t _alphaVersion, bool _premultiplied) {
  if (!uploadForm) return nullptr;
  // The factor is 4 whatever this texture's format, as forms are RGBA32: 2048 x 2048 needs
  // 16,777,216 bytes. Pixel writes show up here only after Apply has changed the version.
  bool current = uploadForm->Version == version && uploadForm->Pixels &&
                 uploadForm->Pixels.Size() == size_t(width) * size_t(height) * 4;
  if (!current) {
    uploadForm.reset();  // made from pixels this texture no longer has: of no use to anyone
    return nullptr;
  }
  if (uploadForm->AlphaVersion != _alphaVersion || uploadForm->Premultiplied != _premultiplied) return nullptr;
  return std::move(uploadForm);
}

IoStatus Texture::CheckSize(int _width, int _height, TextureFormat _format) {
  if (_width < 0 || _height < 0)
    return IoStatus::Fail(IoErrorCode::InvalidArgument,
                          "texture size " + std::to_string(_width) + "x" + std::to_string(_height) + " is negative");
  // The sides are tested first, which keeps the size_t product small. 8192 x 8192 at 4 bytes is
  // exactly 256 MiB and passes, and so does a zero side.
  if (_width > MAX_DIMENSION || _height > MAX_DIMENSION ||
      size_t(_width) * size_t(_height) * BytesPerPixel(_format) > MAX_PIXEL_BYTES)
    return IoStatus::Fail(IoErrorCode::TooLarge, "texture size " + std::to_string(_width) + "x" +
                                                     std::to_string(_height) + " is over the limit of " +
                                                     std::to_string(MAX_DIMENSION) + " per side or 256 MiB");
  return {};
}

IoResult<Texture> Texture::Create(int _width, int _height, TextureFormat _format) {
  if (IoStatus s = CheckSize(_width, _height, _format); !s) return s.Error();
  return Adopt(_width, _height, _format, std::vector<uint8_t>(size_t(_width) * _height * BytesPerPixel(_format)));
}

Texture Texture::Adopt(int _width, int _height, TextureFormat _format, std::vector<uint8_t> _pixels) {
  Texture t;
  t.width = _width;
  t.height = _height;
  t.format = _format;
  t.pixels = std::move(_pixels);
  return t;
}

IoStatus Texture::LoadImage(std::span<const uint8_t> _bytes) {
  // Decoding goes into a separate texture, so a failure returns before any member here is touched.
  IoResult<Texture> decoded = ImageCodec::Decode(_bytes);
  if (!decoded) return decoded.Error();
  uploadForm.reset();
  width = decoded.Value().width;
  height = decoded.Value().height;
  format = decoded.Value().format;
  pixels = std::move(decoded.Value().pixels);
  Apply();
  return {};
}

IoStatus Texture::LoadRawTextureData(std::span<const uint8_t> _bytes) {
  if (_bytes.size() != pixels.size())
    return IoStatus::Fail(IoErrorCode::InvalidArgument, "raw texture data of " + std::to_string(_bytes.size()) +
                                                            " bytes, expected " + std::to_string(pixels.size()));
  std::memcpy(pixels.data(), _bytes.data(), _bytes.size());
  return {};
}

// Subtracting instead of adding x + width avoids int overflow for huge regions. In a texture 10
// wide, x = 8 allows a width up to 2, x = 10 only an empty region, and x = 12 gives a limit of -2
// that nothing meets.
bool Texture::Contains(RectInt _r) const {
  return _r.x >= 0 && _r.y >= 0 && _r.width >= 0 && _r.height >= 0 && _r.width <= width - _r.x &&
         _r.height <= height - _r.y;
}

IoResult<std::vector<uint8_t>> Texture::GetPixels(RectInt _r) const {
  if (!Contains(_r)) return IoError{IoErrorCode::InvalidArgument, "pixel region outside the texture"};
  size_t bpp = BytesPerPixel(format), rowOut = size_t(_r.width) * bpp;
  std::vector<uint8_t> out(rowOut * _r.height);
  // Output rows are packed, while source rows lie a full texture width apart. For RGB24, 10 wide,
  // a region at (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
  for (int row = 0; row < _r.height; ++row)
    std::memcpy(out.data() + row * rowOut, pixels.data() + (size_t(_r.y + row) * width + _r.x) * bpp, rowOut);
  return out;
}

IoStatus Texture::SetPixels(RectInt _r, std::span<const uint8_t> _bytes) {
  if (!Contains(_r)) return IoStatus::Fail(IoErrorCode::InvalidArgument, "pixel region outside the texture");
  size_t bpp = BytesPerPixel(format), rowIn = size_t(_r.width) * bpp;
  // Checked before the first row is copied, so a refused call leaves the pixels unchanged.
  if (_bytes.size() != rowIn * _r.height)
    return IoStatus::Fail(IoErrorCode::InvalidArgument, "pixel region of " + std::to_string(_bytes.size()) +
                                                            " bytes, expected " + std::to_string(rowIn * _r.height));
  for (int row = 0; row < _r.height; ++row)
    std::memcpy(pixels.data() + (size_t(_r.y + row) * width + _r.x) * bpp, _bytes.data() + row * rowIn, rowIn);
  return {};
}

// The caller must keep x and y in range: an x equal to the width addresses the next row's first
// pixel.
Color32 Texture::GetPixel(int _x, int _y) const {
  const uint8_t* p = pixels.data() + (size_t(_y) * width + _x) * BytesPerPixel(format);
  switch (format) {
    case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
    case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
    case TextureFormat::Alpha8: return {0, 0, 0, p[0]};
  }
  return {};
}

void Texture::SetPixel(int _x, int _y, Color32 _c) {
  uint8_t* p = pixels.data() + (size_t(_y) * width + _x) * BytesPerPixel(format);
  switch (format) {
    // Stores alpha, then shares the colour writes with RGB24.
    case TextureFormat::RGBA32: p[3] = _c.a; [[fallthrough]];
    case TextureFormat::RGB24: p[0] = _c.r; p[1] = _c.g; p[2] = _c.b; break;
    case TextureFormat::Alpha8: p[0] = _c.a; break;
  }
}

IoResult<std::vector<uint8_t>> Texture::EncodeToJPG(int _quality) const { return ImageCodec::EncodeJpeg(*this, _quality); }
IoResult<std::vector<uint8_t>> Texture::EncodeToPNG() const { return ImageCodec::EncodePng(*this); }

}  // namespace engine
