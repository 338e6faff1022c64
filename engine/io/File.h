#pragma once
// Whole-file reads and the small file operations the persistent data needs.
//
// ReadAll tells "missing" (NotFound, only when the path does not exist) from every other failure
// (ReadFailed), because the two call for opposite reactions: a missing save file is created fresh, an
// unreadable one must not be replaced. Reads are capped so a huge or endless file cannot exhaust memory.
// Writes go through AtomicFile.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/io/IoResult.h"

namespace engine {

class File {
 public:
  static constexpr size_t DEFAULT_MAX_READ = size_t(64) << 20;

  static IoResult<std::vector<uint8_t>> ReadAll(const std::filesystem::path& _path, size_t _maxBytes = DEFAULT_MAX_READ);
  // True for anything at the path (file, folder, ...); a path that cannot be examined counts as absent.
  static bool Exists(const std::filesystem::path& _path);
  // Removes a file; a path that does not exist is not an error.
  static IoStatus Delete(const std::filesystem::path& _path);
  static IoStatus CreateDirectories(const std::filesystem::path& _path);
  // Renames within one file system (moving a damaged file aside).
  static IoStatus Move(const std::filesystem::path& _from, const std::filesystem::path& _to);
  // Copies through AtomicFile, so the target is either the old or the complete new content.
  static IoStatus Copy(const std::filesystem::path& _from, const std::filesystem::path& _to);
};

}  // namespace engine
