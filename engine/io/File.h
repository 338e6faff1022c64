#pragma once
// Whole-file reads and the small file operations the persistent data needs.
//
// ReadAll tells "missing" (NotFound, only when the path does not exist) from every other failure
// (ReadFailed), because the two call for opposite reactions: a missing save file is created fresh, an
// unreadable one must not be replaced. Reads are capped so a huge or endless file cannot exhaust memory.
// Only regular files are read: the file is opened without blocking and its kind checked before any
// read, so a FIFO or a device (which would wait for a writer, or never end) is refused at once.
// Writes go through AtomicFile.
//
// The data folder is the player's own: nothing the game reads, copies or deletes there may lead
// elsewhere, so those operations refuse symbolic links (Links::Refuse, Delete, Copy). Content folders
// may be assembled from links, so plain ReadAll follows them.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/io/IoResult.h"

namespace engine {

class File {
 public:
  static constexpr size_t DEFAULT_MAX_READ = size_t(64) << 20;

  enum class Links { Follow, Refuse };

  static IoResult<std::vector<uint8_t>> ReadAll(const std::filesystem::path& _path, size_t _maxBytes = DEFAULT_MAX_READ);
  // With Links::Refuse a path whose last part is a symbolic link is a ReadFailed, whatever it points to.
  static IoResult<std::vector<uint8_t>> ReadAll(const std::filesystem::path& _path, size_t _maxBytes, Links _links);
  // True for anything at the path (file, folder, link, ...); a path that cannot be examined counts as absent.
  static bool Exists(const std::filesystem::path& _path);
  // True when the path itself is a symbolic link (whether or not it leads anywhere).
  static bool IsLink(const std::filesystem::path& _path);
  // Removes a regular file; a path that does not exist is not an error. A symbolic link (the link and
  // what it points to are both left alone), a folder or any other kind of file is refused (WriteFailed).
  static IoStatus Delete(const std::filesystem::path& _path);
  static IoStatus CreateDirectories(const std::filesystem::path& _path);
  // Renames within one file system (moving a damaged file aside).
  static IoStatus Move(const std::filesystem::path& _from, const std::filesystem::path& _to);
  // Copies a regular file through AtomicFile, so the target is either the old or the complete new
  // content. A source that is a symbolic link is refused; a link at the target is replaced, not followed.
  static IoStatus Copy(const std::filesystem::path& _from, const std::filesystem::path& _to);
};

}  // namespace engine
