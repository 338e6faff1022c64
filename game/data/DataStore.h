#pragma once
// DataStore<T>: one of the persistent documents (the save file, the album) in memory, loaded on first
// use, with the load-or-recover routine both share.
//
// The first access reads the file and tells four cases apart:
//   Loaded      the file parses: it becomes the record.
//   Missing     no file (a first start): a new record, saved at once.
//   Damaged     the file exists but does not inflate or parse, or is over the size limit: it is moved
//               aside as "<name>.corrupt-<stamp>", and a new record is made and saved, as on a first start.
//   Unreadable  the file exists but cannot be read (a folder, no permission, a disk error, a FIFO, a
//               link): the game plays on a new record in memory, and the file is never replaced.
// A damaged file that cannot be moved aside is treated as unreadable, so it is not lost either. The
// failure is logged once, by the load; the record is there either way, so no access ever throws, and
// nothing retries: until Unload, every Save after an unreadable load is refused (ReadFailed) and the
// file stays as it was.
//
// Saves are also refused (TooLarge) when the document has grown past what the reader accepts: the
// former file stays, and the caller sees the failure rather than a save that the next start would set
// aside as damaged.
//
// T provides a default (new-record) constructor, `static engine::IoResult<T> FromXml(std::string_view)`
// and `std::string ToXml() const`. Main thread only, like the records themselves.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/io/IoResult.h"
#include "game/data/DataFile.h"

namespace game {

class DataStoreBase {
 public:
  struct Document {
    const char* FileName;  // in the data folder
    const char* What;      // for log lines: "save file", "album"
    size_t MaxBytes;       // the reader's limit, for the file and the inflated text alike
  };

  DataStoreBase(const DataStoreBase&) = delete;
  DataStoreBase& operator=(const DataStoreBase&) = delete;

  bool IsLoaded() const { return HasRecord(); }
  // Forgets the record and what the load found; the next access loads again (tests, a new data folder).
  void Unload();
  // Loads if need be. The failure the load met: the file could not be read (saves are refused), or the
  // first save of a fresh record failed (later saves may still succeed). Ok otherwise.
  engine::IoStatus EnsureLoaded();
  // Loads if need be, then writes the record; logs and returns the failure (the former file unchanged).
  engine::IoStatus Save();
  // Ok, or why Save would be refused without trying (the file could not be read at the load).
  engine::IoStatus Writable();
  std::filesystem::path Path() const;

  // Called after every successful write of either document, with its path (a monkey run checks that
  // what was written reads back).
  static inline std::function<void(const std::filesystem::path&)> OnWritten;

 protected:
  explicit DataStoreBase(Document _document) : document(_document) {}
  ~DataStoreBase() = default;
  void EnsureRecord() {
    if (!HasRecord()) Load();
  }

  virtual bool HasRecord() const = 0;
  virtual void Forget() = 0;
  virtual void MakeFresh() = 0;
  // Parses the text into the record; fails (and keeps nothing) for a document that is damaged.
  virtual engine::IoStatus Adopt(std::string_view _xml) = 0;
  virtual std::string Serialize() const = 0;

 private:
  void Load();
  void Refuse(engine::IoError _why);

  Document document;
  engine::IoStatus loadStatus;
  std::optional<engine::IoError> refusal;  // set: the file on disk must not be replaced
};

template <class T>
class DataStore final : public DataStoreBase {
 public:
  explicit DataStore(Document _document) : DataStoreBase(_document) {}

  T& Record() {
    EnsureRecord();
    return *record;
  }

 private:
  bool HasRecord() const override { return record.has_value(); }
  void Forget() override { record.reset(); }
  void MakeFresh() override { record.emplace(); }
  engine::IoStatus Adopt(std::string_view _xml) override {
    engine::IoResult<T> parsed = T::FromXml(_xml);
    if (!parsed) return parsed.Error();
    record = std::move(parsed).Value();
    return {};
  }
  std::string Serialize() const override { return record->ToXml(); }

  std::optional<T> record;
};

}  // namespace game
