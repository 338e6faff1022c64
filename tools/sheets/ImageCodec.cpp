/*
 * Compresses raw, tightly packed 8-bit pixel rows in memory: RGB into JPEG through TurboJPEG, grey
 * or RGBA into PNG through libpng. The two PNG entry points share one encoder and differ only in
 * colour type and bytes per pixel. Each encoder returns the finished file as a byte vector and
 * leaves writing it to the caller.
 */
#include "tools/sheets/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <stdexcept>
#include <string>

namespace tools {

std::vector<uint8_t> EncodeJpegRgb(const uint8_t* _rgb, int _width, int _height, int _quality) {
  tjhandle handle = tjInitCompress();
  if (!handle) throw std::runtime_error("turbojpeg: cannot start the encoder");
  // With a null buffer and zero size tjCompress2 allocates the output itself, so it must be
  // released with tjFree, after the copy into bytes.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // 4:4:4 keeps colour edges of the flat art crisp; 4:2:0 smears the outlines into the fills.
  int rc = tjCompress2(handle, _rgb, _width, _width * 3, _height, TJPF_RGB, &out, &size, TJSAMP_444, _quality,
                       TJFLAG_ACCURATEDCT);
  if (rc != 0) {
    // Copied before tjDestroy, because the message belongs to the handle.
    std::string error = tjGetErrorStr2(handle);
    tjDestroy(handle);
    throw std::runtime_error("turbojpeg: " + error);
  }
  std::vector<uint8_t> bytes(out, out + size);
  tjFree(out);
  tjDestroy(handle);
  return bytes;
}

namespace {

// libpng calls this for each piece of output; the io pointer is the vector passed to
// png_set_write_fn.
void AppendBytes(png_structp _png, png_bytep _data, png_size_t _length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(_png));
  out->insert(out->end(), _data, _data + _length);
}

std::vector<uint8_t> EncodePng(const uint8_t* _pixels, int _width, int _height, int _colorType, int _channels) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp; nothing with a destructor lives between here and the writes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: cannot encode");
  }
  {
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(_width), png_uint_32(_height), 8, _colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // Rows follow one another without gaps: at width 10 with 4 channels, row 3 starts at byte 120.
    for (int y = 0; y < _height; ++y)
      png_write_row(png, const_cast<png_bytep>(_pixels + size_t(y) * size_t(_width) * size_t(_channels)));
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePngGray(const uint8_t* _gray, int _width, int _height) {
  return EncodePng(_gray, _width, _height, PNG_COLOR_TYPE_GRAY, 1);
}

std::vector<uint8_t> EncodePngRgba(const uint8_t* _rgba, int _width, int _height) {
  return EncodePng(_rgba, _width, _height, PNG_COLOR_TYPE_RGB_ALPHA, 4);
}

}  // namespace tools
