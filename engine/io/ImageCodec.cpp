#include "engine/io/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstring>
#include <memory>
#include <string>

// Index: detection · JPEG (libjpeg-turbo) · PNG (libpng simplified API) · dispatch

namespace engine {
namespace {

const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

IoError Corrupt(std::string _what) { return {IoErrorCode::Corrupt, std::move(_what)}; }

// Checks a decoded header before any pixel memory is reserved; a side of 0 is as bad as a huge one.
IoStatus CheckHeader(const char* _kind, int _width, int _height, TextureFormat _format) {
  if (_width <= 0 || _height <= 0)
    return IoStatus(Corrupt(std::string(_kind) + " header gives an empty image"));
  if (_width > Texture::MAX_DIMENSION || _height > Texture::MAX_DIMENSION ||
      size_t(_width) * size_t(_height) * BytesPerPixel(_format) > Texture::MAX_PIXEL_BYTES)
    return IoStatus::Fail(IoErrorCode::TooLarge, std::string(_kind) + " of " + std::to_string(_width) + "x" +
                                                     std::to_string(_height) + " is over the size limit");
  return {};
}

// ---- JPEG ----

struct TjDeleter {
  void operator()(void* _h) const {
    if (_h) tjDestroy(_h);
  }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

// One handle of each kind per thread: creating them is a measurable part of decoding a small image.
// A decompressor that failed is replaced: after a stream that broke off before its image data, the same
// handle fails the next good image once ("empty image").
TjHandle& Decompressor() {
  thread_local TjHandle handle(tjInitDecompress());
  return handle;
}

tjhandle Compressor() {
  thread_local TjHandle handle(tjInitCompress());
  return handle.get();
}

struct JpegLayout {
  TextureFormat Format;
  int PixelFormat;
};

JpegLayout JpegLayoutFor(DecodeTarget _target) {
  switch (_target) {
    case DecodeTarget::RGBA32: return {TextureFormat::RGBA32, TJPF_RGBA};
    case DecodeTarget::Alpha8: return {TextureFormat::Alpha8, TJPF_GRAY};  // a JPEG has no alpha: its grey level
    default: return {TextureFormat::RGB24, TJPF_RGB};
  }
}

// ---- PNG ----

struct PngLayout {
  TextureFormat Format;
  png_uint_32 PngFormat;
};

PngLayout PngLayoutFor(DecodeTarget _target, bool _hasAlpha) {
  switch (_target) {
    // Read with alpha and drop it afterwards: asked for RGB alone, libpng would blend onto black.
    case DecodeTarget::RGB24: return _hasAlpha ? PngLayout{TextureFormat::RGB24, PNG_FORMAT_RGBA} : PngLayout{TextureFormat::RGB24, PNG_FORMAT_RGB};
    case DecodeTarget::RGBA32: return {TextureFormat::RGBA32, PNG_FORMAT_RGBA};
    case DecodeTarget::Alpha8: return {TextureFormat::Alpha8, _hasAlpha ? png_uint_32(PNG_FORMAT_GA) : png_uint_32(PNG_FORMAT_GRAY)};
    case DecodeTarget::Auto: break;
  }
  return _hasAlpha ? PngLayout{TextureFormat::RGBA32, PNG_FORMAT_RGBA} : PngLayout{TextureFormat::RGB24, PNG_FORMAT_RGB};
}

// Frees libpng's read state on every path out of DecodePng, including the early returns.
struct PngImage {
  png_image Image;
  PngImage() {
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&Image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

// Keeps the first _keep of every _stride bytes, in place, starting at byte _from of each pixel.
void Narrow(std::vector<uint8_t>& _pixels, size_t _stride, size_t _from, size_t _keep) {
  size_t count = _pixels.size() / _stride;
  for (size_t i = 0; i < count; ++i)
    for (size_t k = 0; k < _keep; ++k) _pixels[i * _keep + k] = _pixels[i * _stride + _from + k];
  _pixels.resize(count * _keep);
}

}  // namespace

ImageFileType ImageCodec::Detect(std::span<const uint8_t> _bytes) {
  if (_bytes.size() >= 3 && _bytes[0] == 0xff && _bytes[1] == 0xd8 && _bytes[2] == 0xff) return ImageFileType::Jpeg;
  if (_bytes.size() >= 8 && std::memcmp(_bytes.data(), PNG_SIGNATURE, 8) == 0) return ImageFileType::Png;
  return ImageFileType::Unknown;
}

IoResult<Texture> ImageCodec::Decode(std::span<const uint8_t> _bytes, DecodeTarget _target) {
  switch (Detect(_bytes)) {
    case ImageFileType::Jpeg: return DecodeJpeg(_bytes, _target);
    case ImageFileType::Png: return DecodePng(_bytes, _target);
    case ImageFileType::Unknown: break;
  }
  return Corrupt("image of " + std::to_string(_bytes.size()) + " bytes is neither JPEG nor PNG");
}

IoResult<Texture> ImageCodec::DecodeJpeg(std::span<const uint8_t> _bytes, DecodeTarget _target) {
  TjHandle& handle = Decompressor();
  if (!handle) handle.reset(tjInitDecompress());
  tjhandle tj = handle.get();
  if (!tj) return Corrupt("JPEG decoder could not start");
  auto failed = [&](const char* _where) {
    IoError error = Corrupt(std::string(_where) + tjGetErrorStr2(tj));
    handle.reset(tjInitDecompress());
    return error;
  };
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(tj, _bytes.data(), (unsigned long)_bytes.size(), &width, &height, &subsampling,
                          &colourspace) != 0)
    return failed("JPEG header: ");
  JpegLayout layout = JpegLayoutFor(_target);
  if (IoStatus s = CheckHeader("JPEG", width, height, layout.Format); !s) return s.Error();
  std::vector<uint8_t> pixels(size_t(width) * height * BytesPerPixel(layout.Format));
  // STOPONWARNING: a truncated stream is only a warning to libjpeg, which would fill the rest with grey.
  // LIMITSCANS: a crafted progressive JPEG with thousands of scans would take minutes.
  int flags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  if (tjDecompress2(tj, _bytes.data(), (unsigned long)_bytes.size(), pixels.data(), width, 0, height,
                    layout.PixelFormat, flags) != 0)
    return failed("JPEG data: ");
  return Texture::Adopt(width, height, layout.Format, std::move(pixels));
}

IoResult<Texture> ImageCodec::DecodePng(std::span<const uint8_t> _bytes, DecodeTarget _target) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.Image, _bytes.data(), _bytes.size()))
    return Corrupt(std::string("PNG header: ") + png.Image.message);
  bool hasAlpha = (png.Image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  PngLayout layout = PngLayoutFor(_target, hasAlpha);
  int width = int(std::min<png_uint_32>(png.Image.width, 1u << 30));
  int height = int(std::min<png_uint_32>(png.Image.height, 1u << 30));
  if (IoStatus s = CheckHeader("PNG", width, height, layout.Format); !s) return s.Error();
  png.Image.format = layout.PngFormat;
  int channels = int(PNG_IMAGE_PIXEL_CHANNELS(layout.PngFormat));
  std::vector<uint8_t> pixels(size_t(width) * height * channels);
  // A negative stride asks libpng for the bottom row first, which is the texture's own order.
  if (!png_image_finish_read(&png.Image, nullptr, pixels.data(), -png_int_32(width * channels), nullptr))
    return Corrupt(std::string("PNG data: ") + png.Image.message);
  if (layout.Format == TextureFormat::Alpha8 && channels == 2) Narrow(pixels, 2, 1, 1);  // the alpha of grey+alpha
  if (layout.Format == TextureFormat::RGB24 && channels == 4) Narrow(pixels, 4, 0, 3);
  return Texture::Adopt(width, height, layout.Format, std::move(pixels));
}

IoResult<std::vector<uint8_t>> ImageCodec::EncodeJpeg(const Texture& _texture, int _quality) {
  if (_quality < 1 || _quality > 100)
    return IoError{IoErrorCode::InvalidArgument, "JPEG quality " + std::to_string(_quality) + " is not in 1..100"};
  if (_texture.Width() == 0 || _texture.Height() == 0)
    return IoError{IoErrorCode::InvalidArgument, "cannot encode an empty texture"};
  tjhandle tj = Compressor();
  if (!tj) return IoError{IoErrorCode::WriteFailed, "JPEG encoder could not start"};
  int pixelFormat = TJPF_RGBA, subsampling = TJSAMP_420;
  if (_texture.Format() == TextureFormat::RGB24) pixelFormat = TJPF_RGB;
  if (_texture.Format() == TextureFormat::Alpha8) pixelFormat = TJPF_GRAY, subsampling = TJSAMP_GRAY;
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  int rc = tjCompress2(tj, _texture.Data().data(), _texture.Width(), 0, _texture.Height(), pixelFormat, &jpeg, &size,
                       subsampling, _quality, TJFLAG_BOTTOMUP);
  std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, [](unsigned char* _p) { tjFree(_p); });
  if (rc != 0) return IoError{IoErrorCode::WriteFailed, std::string("JPEG encode: ") + tjGetErrorStr2(tj)};
  return std::vector<uint8_t>(jpeg, jpeg + size);
}

IoResult<std::vector<uint8_t>> ImageCodec::EncodePng(const Texture& _texture) {
  if (_texture.Width() == 0 || _texture.Height() == 0)
    return IoError{IoErrorCode::InvalidArgument, "cannot encode an empty texture"};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(_texture.Width());
  image.height = png_uint_32(_texture.Height());
  image.format = _texture.Format() == TextureFormat::RGBA32  ? png_uint_32(PNG_FORMAT_RGBA)
                 : _texture.Format() == TextureFormat::RGB24 ? png_uint_32(PNG_FORMAT_RGB)
                                                             : png_uint_32(PNG_FORMAT_GRAY);
  png_int_32 stride = -png_int_32(_texture.RowBytes());
  // Compress once into a buffer of the worst-case size instead of measuring with a first pass.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
  if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, _texture.Data().data(), stride, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return IoError{IoErrorCode::WriteFailed, "PNG encode: " + message};
  }
  return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

}  // namespace engine
