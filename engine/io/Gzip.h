#pragma once
// Gzip streams (RFC 1952, the format of the compressed save and album files) on zlib.
//
// Decompress stops with TooLarge as soon as the output passes its limit, so a small crafted file (a
// "gzip bomb") cannot make the game reserve gigabytes. Anything that is not exactly one complete gzip
// stream (raw zlib data, a bad checksum, a truncated stream, bytes after the end) is Corrupt.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/io/IoResult.h"

namespace engine {

class Gzip {
 public:
  static constexpr size_t DEFAULT_MAX_OUTPUT = size_t(4) << 20;

  // Cannot fail short of memory (then std::bad_alloc, like any allocation).
  static std::vector<uint8_t> Compress(std::span<const uint8_t> _bytes, int _level = 6);
  static IoResult<std::vector<uint8_t>> Decompress(std::span<const uint8_t> _bytes,
                                                   size_t _maxOutput = DEFAULT_MAX_OUTPUT);
  // The two magic bytes 1F 8B.
  static bool HasSignature(std::span<const uint8_t> _bytes);
};

}  // namespace engine
