// Decoding a 2048x2048 colour JPEG and its 8-bit alpha PNG (the split-alpha art's pair) with our codecs
// against libjpeg-turbo and libpng called directly with the same output (bottom row first), which is the
// unavoidable work. The two take turns in one benchmark per format; ratio = codec / direct.
#include <benchmark/benchmark.h>
#include <png.h>
#include <turbojpeg.h>

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/Comparison.h"
#include "engine/io/ImageCodec.h"

namespace {

const int SIDE = 2048;

// A picture with smooth areas, edges and fine detail, so the encoders see something photo-like.
const std::vector<uint8_t>& Jpeg() {
  static const std::vector<uint8_t> bytes = [] {
    engine::Texture t = engine::Texture::Create(SIDE, SIDE, engine::TextureFormat::RGB24).Value();
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) {
        float r = std::hypot(float(x - SIDE / 2), float(y - SIDE / 2));
        t.SetPixel(x, y, {uint8_t(x / 8), uint8_t(128 + 100 * std::sin(r / 40)), uint8_t((x ^ y) & 0xff), 255});
      }
    return t.EncodeToJPG(75).Value();
  }();
  return bytes;
}

// A soft-edged mask: opaque inside a disc, a ramp at its rim, clear outside.
const std::vector<uint8_t>& AlphaPng() {
  static const std::vector<uint8_t> bytes = [] {
    engine::Texture t = engine::Texture::Create(SIDE, SIDE, engine::TextureFormat::Alpha8).Value();
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) {
        float r = std::hypot(float(x - SIDE / 2), float(y - SIDE / 2));
        t.Data()[size_t(y) * SIDE + x] = uint8_t(std::clamp(900.f - r, 0.f, 255.f));
      }
    return t.EncodeToPNG().Value();
  }();
  return bytes;
}

struct MemoryReader {
  const uint8_t* Data;
  size_t Size, At;
};

void ReadFromMemory(png_structp _png, png_bytep _out, png_size_t _count) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(_png));
  if (r->At + _count > r->Size) png_error(_png, "read past the end");
  std::memcpy(_out, r->Data + r->At, _count);
  r->At += _count;
}

// libpng's classic interface, no transforms (the file is 8-bit grey already), rows bottom first.
bool DecodePngDirect(const std::vector<uint8_t>& _png, uint8_t* _pixels, png_bytep* _rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{_png.data(), _png.size(), 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  size_t stride = png_get_rowbytes(png, info);
  for (png_uint_32 y = 0; y < h; ++y) _rows[y] = _pixels + (h - 1 - y) * stride;
  png_read_image(png, _rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void BM_Jpeg(benchmark::State& _state) {
  const std::vector<uint8_t>& jpeg = Jpeg();
  tjhandle tj = tjInitDecompress();
  bench::Comparison c(_state, "image codec: 2048 colour JPEG");
  for (auto _ : _state) {
    c.Baseline([&] {
      int w = 0, h = 0, sub = 0, cs = 0;
      tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &w, &h, &sub, &cs);
      std::unique_ptr<uint8_t[]> pixels(new uint8_t[size_t(w) * h * 3]);
      benchmark::DoNotOptimize(tjDecompress2(tj, jpeg.data(), jpeg.size(), pixels.get(), w, 0, h, TJPF_RGB, TJFLAG_BOTTOMUP));
    });
    c.Ours([&] { benchmark::DoNotOptimize(engine::ImageCodec::Decode(jpeg).Ok()); });
  }
  tjDestroy(tj);
  c.Report({});
}

void BM_AlphaPng(benchmark::State& _state) {
  const std::vector<uint8_t>& png = AlphaPng();
  std::vector<png_bytep> rows(SIDE);
  bench::Comparison c(_state, "image codec: 2048 alpha PNG (8-bit grey)");
  for (auto _ : _state) {
    c.Baseline([&] {
      std::unique_ptr<uint8_t[]> pixels(new uint8_t[size_t(SIDE) * SIDE]);
      benchmark::DoNotOptimize(DecodePngDirect(png, pixels.get(), rows.data()));
    });
    c.Ours([&] { benchmark::DoNotOptimize(engine::ImageCodec::Decode(png, engine::DecodeTarget::Alpha8).Ok()); });
  }
  c.Report({});
}

}  // namespace

BENCHMARK(BM_Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaPng)->Unit(benchmark::kMillisecond);
