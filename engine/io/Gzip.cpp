/*
 * Packs and unpacks whole gzip streams in memory with zlib. Compress makes one pass into a buffer
 * sized for the worst case, while Decompress grows its buffer step by step up to a limit and
 * judges the result only after the inflate state is released.
 */
#include "engine/io/Gzip.h"

#include <zlib.h>

#include <new>
#include <string>

namespace engine {
namespace {

// windowBits 15 + 16: zlib's switch for the gzip wrapper (header, CRC-32 and length trailer).
const int GZIP_WINDOW_BITS = 15 + 16;

}  // namespace

bool Gzip::HasSignature(std::span<const uint8_t> _bytes) {
  return _bytes.size() >= 2 && _bytes[0] == 0x1f && _bytes[1] == 0x8b;
}

std::vector<uint8_t> Gzip::Compress(std::span<const uint8_t> _bytes, int _level) {
  z_stream zs{};
  if (deflateInit2(&zs, _level, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  std::vector<uint8_t> out(deflateBound(&zs, uLong(_bytes.size())) + 32);  // + gzip header and trailer
  zs.next_in = const_cast<Bytef*>(_bytes.data());
  zs.avail_in = uInt(_bytes.size());
  zs.next_out = out.data();
  zs.avail_out = uInt(out.size());
  int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::bad_alloc();  // the bound makes this unreachable short of memory trouble
  return out;
}

IoResult<std::vector<uint8_t>> Gzip::Decompress(std::span<const uint8_t> _bytes, size_t _maxOutput) {
  if (!HasSignature(_bytes)) return IoError{IoErrorCode::Corrupt, "not a gzip stream (no 1F 8B signature)"};
  z_stream zs{};
  if (inflateInit2(&zs, GZIP_WINDOW_BITS) != Z_OK) return IoError{IoErrorCode::Corrupt, "gzip: inflate did not start"};
  zs.next_in = const_cast<Bytef*>(_bytes.data());
  zs.avail_in = uInt(_bytes.size());
  // First guess is four times the input, at least 4096 and at most the limit plus one: 100 bytes
  // in reserve 4096, 10000 reserve 40000.
  std::vector<uint8_t> out(std::min<size_t>(_maxOutput + 1, std::max<size_t>(_bytes.size() * 4, 4096)));
  int rc = Z_OK;
  // The buffer holds one byte more than the limit: filling it proves the limit was passed.
  while (rc == Z_OK) {
    if (zs.total_out == out.size()) {
      if (out.size() > _maxOutput) break;
      out.resize(std::min(out.size() * 2, _maxOutput + 1));
    }
    zs.next_out = out.data() + zs.total_out;
    zs.avail_out = uInt(out.size() - zs.total_out);
    // There is always output room here, so Z_BUF_ERROR can only mean that the input ran out before
    // the stream ended.
    rc = inflate(&zs, Z_NO_FLUSH);
  }
  size_t produced = zs.total_out, leftover = zs.avail_in;
  std::string message = zs.msg ? zs.msg : "";
  inflateEnd(&zs);
  // Tested before rc, since a stream of exactly one byte over the limit can still finish with
  // Z_STREAM_END.
  if (produced > _maxOutput)
    return IoError{IoErrorCode::TooLarge, "gzip: inflates to more than " + std::to_string(_maxOutput) + " bytes"};
  if (rc == Z_BUF_ERROR) return IoError{IoErrorCode::Corrupt, "gzip: stream is truncated"};
  if (rc != Z_STREAM_END) return IoError{IoErrorCode::Corrupt, "gzip: " + (message.empty() ? std::string("bad data") : message)};
  // A second gzip member appended to the first counts as leftover too, so concatenated streams are
  // refused.
  if (leftover != 0) return IoError{IoErrorCode::Corrupt, "gzip: " + std::to_string(leftover) + " bytes after the stream"};
  out.resize(produced);
  return out;
}

}  // namespace engine
