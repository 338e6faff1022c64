/*
 * Checks gzip packing in memory: what is compressed comes back byte for byte, output is capped by
 * a limit, and input that is not exactly one complete gzip stream is refused. The damaged samples
 * are derived from a valid stream, so each one isolates a single defect.
 */
#include "engine/io/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

using namespace engine;

namespace {

std::vector<uint8_t> Bytes(const std::string& _s) { return {_s.begin(), _s.end()}; }

}  // namespace

TEST(Gzip, RoundTripsAndStartsWithTheSignature) {
  std::string text = "<?xml version=\"1.0\"?><XMLData Music=\"0.5\" />";
  for (int i = 0; i < 200; ++i) text += "<Unlock>" + std::to_string(i) + "</Unlock>";
  // Empty input is included because it still has to produce a complete stream with header and
  // trailer.
  for (const std::string& s : {std::string(), std::string("x"), text}) {
    std::vector<uint8_t> packed = Gzip::Compress(Bytes(s));
    ASSERT_TRUE(Gzip::HasSignature(packed));
    EXPECT_EQ(packed[2], 8);  // deflate
    IoResult<std::vector<uint8_t>> back = Gzip::Decompress(packed);
    ASSERT_TRUE(back) << back.Error().Message;
    EXPECT_EQ(back.Value(), Bytes(s));
  }
}

TEST(Gzip, RefusesOutputOverTheLimit) {
  // 16 MiB of zeros packs into about 16 KiB: the classic bomb shape, four times the default limit.
  std::vector<uint8_t> zeros(size_t(16) << 20);
  std::vector<uint8_t> bomb = Gzip::Compress(zeros, 9);
  ASSERT_LT(bomb.size(), 40000u);
  IoResult<std::vector<uint8_t>> r = Gzip::Decompress(bomb);
  EXPECT_EQ(r.Code(), IoErrorCode::TooLarge);

  std::vector<uint8_t> exact(1000, 'a');
  // The limit is inclusive: 1000 bytes of output pass with a limit of 1000 and fail with 999.
  EXPECT_TRUE(Gzip::Decompress(Gzip::Compress(exact), 1000));
  EXPECT_EQ(Gzip::Decompress(Gzip::Compress(exact), 999).Code(), IoErrorCode::TooLarge);
}

TEST(Gzip, AnythingButOneWholeStreamIsCorrupt) {
  std::vector<uint8_t> good = Gzip::Compress(Bytes(std::string(500, 'q') + "tail"));
  // A gzip stream ends with a four-byte CRC and a four-byte length, so losing five bytes removes
  // the length and the last CRC byte while the packed data stays whole.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
  std::vector<uint8_t> badCrc = good;
  // Six bytes from the end is the third byte of the CRC.
  badCrc[badCrc.size() - 6] ^= 1;
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  // Raw zlib (what a plain compress() call writes) is not the gzip format the files use.
  std::vector<uint8_t> zlib(compressBound(10));
  // Goes in as the room available and comes back as the size written, hence the resize afterwards.
  uLongf zlibSize = zlib.size();
  compress(zlib.data(), &zlibSize, reinterpret_cast<const Bytef*>("0123456789"), 10);
  zlib.resize(zlibSize);
  // Ten bytes are the fixed gzip header, with no packed data after it.
  std::vector<uint8_t> header(good.begin(), good.begin() + 10);

  for (const auto& bad : {truncated, badCrc, trailing, zlib, header, std::vector<uint8_t>{}}) {
    IoResult<std::vector<uint8_t>> r = Gzip::Decompress(bad);
    EXPECT_EQ(r.Code(), IoErrorCode::Corrupt) << bad.size() << " bytes";
  }
}
