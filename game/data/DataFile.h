#pragma once
// Reading and writing one of the XML documents in the data folder ("data", "album").
//
// Write: gzip when HideData is on, then AtomicFile, so a failed or interrupted save leaves the former
// file byte-identical. Read: the bytes, inflated when they carry the gzip signature (so a change of
// the HideData setting between versions does not lose the player's file), with a size limit on both
// the file and the inflated text. Each document has its own limit, and Write refuses what Read would
// refuse, so nothing the game saves can be set aside as damaged at the next start.
//
// A file that exists but is damaged (cannot be inflated, is over the limit) is told apart from one
// that cannot be read at all: the first is moved aside by its owner and replaced, the second is never
// replaced. XML parse errors are the owner's to detect, after Read. The document itself must be a
// regular file, not a link.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/IoResult.h"

namespace game {

class DataFile {
 public:
  // The save file's limit: a record of unlocks stays a few KiB, so reaching this means damage.
  static constexpr size_t MAX_DOCUMENT_BYTES = size_t(4) << 20;

  enum class Outcome { Loaded, Missing, Damaged, Unreadable };
  struct ReadResult {
    Outcome What = Outcome::Missing;
    std::string Text;     // Loaded: the XML text
    engine::IoError Error;  // Damaged and Unreadable: why
  };

  static ReadResult Read(const std::filesystem::path& _path, size_t _maxBytes);
  // Turns already-read bytes into the XML text by the same rules (the fuzz targets start here).
  static ReadResult Decode(std::string_view _bytes, size_t _maxBytes);
  // Fails with TooLarge, before anything is written, when the text or the bytes to be written are over
  // _maxBytes: Read would take such a file for damage.
  static engine::IoStatus Write(const std::filesystem::path& _path, std::string_view _xml, size_t _maxBytes);

  // Removes temporaries that an interrupted save (a killed process, a power cut) left beside _path.
  // Only the game's own process writes these files, so at load time every temporary is stale.
  static void RemoveStaleTemporaries(const std::filesystem::path& _path);

  // Moves a damaged file to "<name>.corrupt-<yyyyMMdd-HHmmss>" (with "-2", "-3" ... when taken) and logs
  // the reason. Returns the new path, or empty when even the move failed (the file is then left alone).
  static std::filesystem::path MoveAside(const std::filesystem::path& _path, const std::string& _reason);
};

}  // namespace game
