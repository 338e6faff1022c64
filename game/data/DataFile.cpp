/*
 * Turns a document file into text and back, in plain or gzip form, and clears up after broken
 * saves. Read fetches the bytes and hands them to Decode, which picks the form from the bytes
 * themselves; only Write consults the HideData setting. Failures come back as values, and the
 * outcome Read chooses decides whether DataStoreBase::Load starts afresh, calls MoveAside or
 * refuses further saves.
 */
#include "game/data/DataFile.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/io/Gzip.h"
#include "game/data/DataSettings.h"
#include "game/data/DateTime.h"

namespace game {

using engine::IoErrorCode;

namespace {

// A view, not a copy: it is valid only while the text behind it lives.
std::span<const uint8_t> Bytes(std::string_view _text) {
  return {reinterpret_cast<const uint8_t*>(_text.data()), _text.size()};
}

engine::IoStatus OverLimit(const std::filesystem::path& _path, size_t _size, size_t _maxBytes) {
  return engine::IoStatus::Fail(IoErrorCode::TooLarge, _path.filename().string() + " would be " + std::to_string(_size) +
                                                           " bytes, over the " + std::to_string(_maxBytes) +
                                                           " it may have to be read back; not saved");
}

}  // namespace

DataFile::ReadResult DataFile::Decode(std::string_view _bytes, size_t _maxBytes) {
  std::span<const uint8_t> bytes = Bytes(_bytes);
  if (!engine::Gzip::HasSignature(bytes)) {
    // A text of exactly _maxBytes still passes. Read has already capped the file, so this matters
    // to direct callers of Decode.
    if (bytes.size() > _maxBytes)
      return {Outcome::Damaged, {}, {IoErrorCode::TooLarge, "document is over the size limit"}};
    return {Outcome::Loaded, std::string(_bytes), {}};
  }
  // The limit is passed on because a small file can inflate to a far larger text.
  engine::IoResult<std::vector<uint8_t>> text = engine::Gzip::Decompress(bytes, _maxBytes);
  if (!text) return {Outcome::Damaged, {}, text.Error()};
  return {Outcome::Loaded, std::string(text.Value().begin(), text.Value().end()), {}};
}

DataFile::ReadResult DataFile::Read(const std::filesystem::path& _path, size_t _maxBytes) {
  // Past the cap the file is damaged. A link, a folder or a FIFO in its place is unreadable.
  engine::IoResult<std::vector<uint8_t>> bytes =
      engine::File::ReadAll(_path, _maxBytes, engine::File::Links::Refuse);
  if (!bytes) {
    switch (bytes.Code()) {
      case IoErrorCode::NotFound: return {Outcome::Missing, {}, bytes.Error()};
      case IoErrorCode::TooLarge: return {Outcome::Damaged, {}, bytes.Error()};
      // Any other failure says nothing about the content, so it must not count as Missing or
      // Damaged, which lead to a new file being saved.
      default: return {Outcome::Unreadable, {}, bytes.Error()};
    }
  }
  const std::vector<uint8_t>& b = bytes.Value();
  return Decode(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), _maxBytes);
}

engine::IoStatus DataFile::Write(const std::filesystem::path& _path, std::string_view _xml, size_t _maxBytes) {
  // With no data folder the path is a bare file name, which would land in the working directory.
  if (_path.parent_path().empty())
    return engine::IoStatus::Fail(IoErrorCode::WriteFailed, "the data folder is not set");
  // The reader caps the inflated text and the file alike, so both are checked here.
  if (_xml.size() > _maxBytes) return OverLimit(_path, _xml.size(), _maxBytes);
  if (!DataSettings::HideData()) return engine::AtomicFile::Write(_path, _xml);
  std::vector<uint8_t> packed = engine::Gzip::Compress(Bytes(_xml));
  // Gzip adds its own header and trailer, so a barely compressible text just under the limit can
  // exceed it once packed.
  if (packed.size() > _maxBytes) return OverLimit(_path, packed.size(), _maxBytes);
  return engine::AtomicFile::Write(_path, packed);
}

void DataFile::RemoveStaleTemporaries(const std::filesystem::path& _path) {
  std::error_code ec;
  // Collected first and deleted afterwards, so the folder does not change while it is being
  // iterated.
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(_path.parent_path(), ec))
    if (engine::AtomicFile::IsTemporaryOf(entry.path(), _path)) stale.push_back(entry.path());
  for (const auto& path : stale) (void)engine::File::Delete(path);
}

std::filesystem::path DataFile::MoveAside(const std::filesystem::path& _path, const std::string& _reason) {
  DateTime now = DateTime::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  std::filesystem::path aside = _path;
  aside += std::string(".corrupt-") + stamp;
  // Each try starts again from _path, since += appends: a second file in the same second gets
  // "-2", not a suffix on a suffix.
  for (int n = 2; engine::File::Exists(aside) && n < 1000; ++n) {
    aside = _path;
    aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
  }
  if (engine::IoStatus moved = engine::File::Move(_path, aside); !moved) {
    engine::Log::Error("<color=cyan>" + _path.filename().string() + "</color> is damaged (" + _reason +
                       ") and could not be moved aside: " + moved.Error().Message);
    // DataStoreBase::Load takes the empty path as the sign to refuse saves.
    return {};
  }
  engine::Log::Error("<color=cyan>" + _path.filename().string() + "</color> is damaged (" + _reason +
                     "); kept as <color=cyan>" + aside.filename().string() + "</color>, starting afresh");
  return aside;
}

}  // namespace game
