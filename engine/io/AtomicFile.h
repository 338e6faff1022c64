#pragma once
// Writes a whole file so that a reader (or the next start after a crash or power loss) sees either the
// complete old content or the complete new one, never a mix.
//
// How: write a temporary file in the same folder (so the rename cannot cross file systems), fsync it,
// rename it over the target, then fsync the folder so the rename itself is durable. On any failure
// before the rename the target is untouched and the temporary is removed; the caller gets WriteFailed.
// Temporary names start with "." and the target's name, and end in ".tmp-" and a unique suffix.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/io/IoResult.h"

namespace engine {

class AtomicFile {
 public:
  static IoStatus Write(const std::filesystem::path& _path, std::span<const uint8_t> _bytes);
  static IoStatus Write(const std::filesystem::path& _path, std::string_view _text);

  // True for a name that Write uses for its temporaries of _target (tests and clean-up look for them).
  static bool IsTemporaryOf(const std::filesystem::path& _candidate, const std::filesystem::path& _target);
};

}  // namespace engine
