/*
 * Exercises image encoding and decoding through small generated textures. Pixels go out through a
 * texture's PNG or JPEG encoder and come back through the decoder, which picks the format from the
 * leading bytes and converts to the requested channels. Textures count rows from the bottom while
 * the files store the top row first, so several checks exist to catch a flip. The remaining tests
 * feed cut, altered or falsely sized files and expect an error code rather than pixels.
 */
#include "engine/io/ImageCodec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstring>

using namespace engine;

namespace {

// A smooth picture with a sharp edge: JPEG's typical subject, and any row flip shows.
Texture Picture(int _w, int _h, TextureFormat _format) {
  Texture t = Texture::Create(_w, _h, _format).Value();
  for (int y = 0; y < _h; ++y)
    for (int x = 0; x < _w; ++x) {
      uint8_t edge = x > _w / 2 ? 200 : 40;
      // Green depends on the row alone: in a picture 64 high, y = 2 gives 7 and y = 61 gives 243,
      // which is what the flip check in the JPEG test relies on.
      t.SetPixel(x, y, {uint8_t(x * 255 / _w), uint8_t(y * 255 / _h), edge, uint8_t((x * 13 + y * 7) & 255)});
    }
  return t;
}

// Peak signal-to-noise ratio in decibels, from the mean squared difference of all bytes. Both
// textures must have the same size and format, since the first one's length drives the loop.
// Identical data would divide by zero, so it is reported as 99. As a scale, 30 dB means a mean
// squared error of about 65.
double Psnr(const Texture& _a, const Texture& _b) {
  double sum = 0;
  auto a = _a.Data(), b = _b.Data();
  for (size_t i = 0; i < a.size(); ++i) sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  double mse = sum / double(a.size());
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Size and format are compared first: they fix the byte count, so the comparison of the data
// cannot run past the end of the second texture.
bool SamePixels(const Texture& _a, const Texture& _b) {
  return _a.Width() == _b.Width() && _a.Height() == _b.Height() && _a.Format() == _b.Format() &&
         std::equal(_a.Data().begin(), _a.Data().end(), _b.Data().begin());
}

// Writes the most significant byte first, as PNG stores its integers. The four bytes from _at on
// must already exist.
void PutBig32(std::vector<uint8_t>& _out, size_t _at, uint32_t _v) {
  for (int i = 0; i < 4; ++i) _out[_at + i] = uint8_t(_v >> (24 - 8 * i));
}

// A PNG chunk is a four-byte length, a four-byte type, the data and a four-byte CRC, hence the 12
// extra bytes: a 13-byte IHDR adds 25. The length counts only the data, while the CRC covers type
// and data but not the length.
void AppendChunk(std::vector<uint8_t>& _png, const char* _type, const std::vector<uint8_t>& _data) {
  size_t at = _png.size();
  _png.resize(at + 12 + _data.size());
  PutBig32(_png, at, uint32_t(_data.size()));
  std::memcpy(_png.data() + at + 4, _type, 4);
  std::copy(_data.begin(), _data.end(), _png.begin() + long(at) + 8);
  PutBig32(_png, at + 8 + _data.size(), uint32_t(crc32(0, _png.data() + at + 4, uInt(4 + _data.size()))));
}

// A well-formed PNG start (signature, IHDR, the first IDAT, valid CRCs) claiming the given size.
std::vector<uint8_t> PngHeaderClaiming(uint32_t _w, uint32_t _h) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The three bytes not set below stay zero, which selects the standard compression and filter
  // methods and no interlacing.
  std::vector<uint8_t> ihdr(13);
  PutBig32(ihdr, 0, _w);
  PutBig32(ihdr, 4, _h);
  ihdr[8] = 8, ihdr[9] = 6;  // 8-bit RGBA
  AppendChunk(png, "IHDR", ihdr);
  AppendChunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  return png;
}

// Rewrites the frame size in a JPEG's SOF0 marker.
std::vector<uint8_t> JpegClaiming(std::vector<uint8_t> _jpeg, uint16_t _w, uint16_t _h) {
  // The search starts behind the two-byte start marker, and the bound keeps the last byte written,
  // i + 8, inside the file. In the frame header the height comes before the width.
  for (size_t i = 2; i + 9 < _jpeg.size(); ++i)
    if (_jpeg[i] == 0xff && _jpeg[i + 1] == 0xc0) {
      _jpeg[i + 5] = uint8_t(_h >> 8), _jpeg[i + 6] = uint8_t(_h);
      _jpeg[i + 7] = uint8_t(_w >> 8), _jpeg[i + 8] = uint8_t(_w);
      return _jpeg;
    }
  // Fails the calling test, which would otherwise go on with an unchanged size and give a
  // misleading result.
  ADD_FAILURE() << "no SOF0 marker";
  return _jpeg;
}

}  // namespace

TEST(ImageCodec, DetectsBySignatureOnly) {
  std::vector<uint8_t> png = Picture(4, 4, TextureFormat::RGB24).EncodeToPNG().Value();
  std::vector<uint8_t> jpg = Picture(4, 4, TextureFormat::RGB24).EncodeToJPG(75).Value();
  EXPECT_EQ(ImageCodec::Detect(png), ImageFileType::Png);
  EXPECT_EQ(ImageCodec::Detect(jpg), ImageFileType::Jpeg);
  // Two matching bytes are not enough to call a file a JPEG.
  EXPECT_EQ(ImageCodec::Detect(std::vector<uint8_t>{0xff, 0xd8}), ImageFileType::Unknown);
  EXPECT_EQ(ImageCodec::Detect({}), ImageFileType::Unknown);
  EXPECT_EQ(ImageCodec::Decode(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}).Code(), IoErrorCode::Corrupt);
}

TEST(ImageCodec, JpegAtQuality75StaysCloseToTheSource) {
  for (TextureFormat f : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
    Texture source = Picture(96, 64, f);
    std::vector<uint8_t> jpg = source.EncodeToJPG(75).Value();
    Texture back = ImageCodec::Decode(jpg, DecodeTarget::RGB24).Value();
    ASSERT_EQ(back.Width(), 96);
    ASSERT_EQ(back.Height(), 64);
    // The source takes the lossless PNG route to RGB24, so an RGBA32 source ends up with the same
    // byte layout as the decoded JPEG and the two can be compared byte by byte.
    Texture sourceRgb = ImageCodec::Decode(source.EncodeToPNG().Value(), DecodeTarget::RGB24).Value();
    EXPECT_GT(Psnr(sourceRgb, back), 30.0);
    // The bottom-left stays dark blue-ish, the top-right bright: a flipped decode would swap green.
    EXPECT_LT(back.GetPixel(2, 2).g, 40);
    EXPECT_GT(back.GetPixel(93, 61).g, 200);
  }
}

TEST(ImageCodec, PngRoundTripIsExactInEveryFormat) {
  // Alpha8 has to name its target, because Auto turns a grey PNG into RGB24.
  struct Case {
    TextureFormat Format;
    DecodeTarget Target;
  } cases[] = {
      {TextureFormat::RGB24, DecodeTarget::Auto},
      {TextureFormat::RGBA32, DecodeTarget::Auto},
      {TextureFormat::Alpha8, DecodeTarget::Alpha8},
  };
  for (auto& c : cases) {
    Texture source = Picture(37, 21, c.Format);  // odd sizes catch stride mistakes
    std::vector<uint8_t> png = source.EncodeToPNG().Value();
    Texture back = ImageCodec::Decode(png, c.Target).Value();
    EXPECT_TRUE(SamePixels(source, back)) << int(c.Format);
  }
}

TEST(ImageCodec, FilesAreWrittenTopRowFirst) {
  Texture t = Texture::Create(2, 2, TextureFormat::RGB24).Value();
  t.SetPixel(0, 1, {255, 0, 0, 255});  // top-left in y-up terms
  std::vector<uint8_t> png = t.EncodeToPNG().Value();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The file is read back with libpng directly. Going through ImageCodec::Decode would prove
  // nothing here, as a flip on writing and another on reading cancel out.
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGB;
  uint8_t rows[12] = {};
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rows, 6, nullptr));  // positive stride: top row first
  // A row is 2 pixels of 3 bytes, so index 0 is the red of the top-left pixel and index 6 the red
  // of the pixel below it.
  EXPECT_EQ(rows[0], 255);
  EXPECT_EQ(rows[6], 0);
}

TEST(ImageCodec, DecodeTargetsConvertChannels) {
  Texture rgba = Texture::Create(1, 1, TextureFormat::RGBA32).Value();
  rgba.SetPixel(0, 0, {10, 20, 30, 77});
  std::vector<uint8_t> withAlpha = rgba.EncodeToPNG().Value();
  Texture grey = Texture::Create(1, 1, TextureFormat::Alpha8).Value();
  grey.SetPixel(0, 0, {0, 0, 0, 140});
  std::vector<uint8_t> greyPng = grey.EncodeToPNG().Value();

  EXPECT_EQ(ImageCodec::Decode(withAlpha, DecodeTarget::Alpha8).Value().GetPixel(0, 0).a, 77);  // alpha channel
  EXPECT_EQ(ImageCodec::Decode(greyPng, DecodeTarget::Alpha8).Value().GetPixel(0, 0).a, 140);   // grey level
  // The one grey level is spread over red, green and blue, and the alpha the file lacks becomes
  // 255.
  Texture opaque = ImageCodec::Decode(greyPng, DecodeTarget::RGBA32).Value();
  EXPECT_EQ(opaque.GetPixel(0, 0), (Color32{140, 140, 140, 255}));
  EXPECT_EQ(ImageCodec::Decode(greyPng).Value().Format(), TextureFormat::RGB24);
  EXPECT_EQ(ImageCodec::Decode(withAlpha).Value().Format(), TextureFormat::RGBA32);
  // The alpha of 77 is dropped, not blended into the colours; a format without alpha reads back as
  // 255.
  EXPECT_EQ(ImageCodec::Decode(withAlpha, DecodeTarget::RGB24).Value().GetPixel(0, 0), (Color32{10, 20, 30, 255}));
}

TEST(ImageCodec, DamagedDataIsRejected) {
  Texture source = Picture(64, 48, TextureFormat::RGB24);
  std::vector<uint8_t> files[] = {source.EncodeToPNG().Value(), source.EncodeToJPG(75).Value()};
  for (const std::vector<uint8_t>& file : files) {
    // The cuts fall inside the signature, inside the first header, in the middle and near the end.
    // Sixteen bytes take away the PNG's 12-byte end chunk and the four bytes before it, or the
    // JPEG's end marker with the last of its image data.
    for (size_t keep : {size_t(3), size_t(20), file.size() / 2, file.size() - 16}) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + keep);
      IoResult<Texture> r = ImageCodec::Decode(cut);
      EXPECT_EQ(r.Code(), IoErrorCode::Corrupt) << "kept " << keep << " of " << file.size();
      EXPECT_FALSE(r.Error().Message.empty());
    }
  }
  // A flipped bit in the PNG's image data fails its CRC.
  std::vector<uint8_t> png = files[0];
  png[png.size() / 2] ^= 0x10;
  EXPECT_EQ(ImageCodec::Decode(png).Code(), IoErrorCode::Corrupt);
}

TEST(ImageCodec, OversizedHeadersFailBeforeAllocating) {
  // At four bytes per pixel this header asks for 40 billion bytes, though the file itself is tiny.
  EXPECT_EQ(ImageCodec::Decode(PngHeaderClaiming(100000, 100000)).Code(), IoErrorCode::TooLarge);
  // The limit holds for each side on its own: 8193 is one too many even for a single row.
  EXPECT_EQ(ImageCodec::Decode(PngHeaderClaiming(8193, 1)).Code(), IoErrorCode::TooLarge);
  std::vector<uint8_t> jpg = Picture(16, 16, TextureFormat::RGB24).EncodeToJPG(75).Value();
  EXPECT_EQ(ImageCodec::Decode(JpegClaiming(jpg, 9000, 16)).Code(), IoErrorCode::TooLarge);
  EXPECT_EQ(ImageCodec::Decode(JpegClaiming(jpg, 60000, 60000)).Code(), IoErrorCode::TooLarge);
}

TEST(ImageCodec, EncodeRejectsBadInput) {
  Texture empty;
  EXPECT_EQ(empty.EncodeToPNG().Code(), IoErrorCode::InvalidArgument);
  EXPECT_EQ(empty.EncodeToJPG(75).Code(), IoErrorCode::InvalidArgument);
  Texture t = Picture(4, 4, TextureFormat::RGB24);
  // Quality runs from 1 to 100, both ends included; 0 and 101 are the nearest values outside.
  EXPECT_EQ(t.EncodeToJPG(0).Code(), IoErrorCode::InvalidArgument);
  EXPECT_EQ(t.EncodeToJPG(101).Code(), IoErrorCode::InvalidArgument);
  EXPECT_TRUE(t.EncodeToJPG(100));
}
