#include "game/data/DataStore.h"

#include "engine/core/Log.h"
#include "game/data/DataSettings.h"

namespace game {

using engine::IoErrorCode;
using engine::IoStatus;

std::filesystem::path DataStoreBase::Path() const { return DataSettings::DataFolder() / document.FileName; }

void DataStoreBase::Unload() {
  Forget();
  loadStatus = {};
  refusal.reset();
}

IoStatus DataStoreBase::EnsureLoaded() {
  EnsureRecord();
  return loadStatus;
}

IoStatus DataStoreBase::Writable() {
  EnsureRecord();
  if (refusal) return *refusal;
  return {};
}

void DataStoreBase::Refuse(engine::IoError _why) {
  engine::Log::Error(std::string("The ") + document.What + " could not be read: " + _why.Message +
                     ". Playing on without it; it is left as it is and nothing is saved over it");
  loadStatus = _why;
  refusal = engine::IoError{IoErrorCode::ReadFailed, std::string("the ") + document.What +
                                                         " could not be read at start (" + _why.Message +
                                                         "), so it is left as it is"};
}

void DataStoreBase::Load() {
  loadStatus = {};
  refusal.reset();
  // Every way through ends with a record in memory, so the game always has its values.
  MakeFresh();
  if (DataSettings::DataFolder().empty()) {
    Refuse({IoErrorCode::ReadFailed, "the data folder is not set"});
    return;
  }
  std::filesystem::path path = Path();
  DataFile::RemoveStaleTemporaries(path);
  DataFile::ReadResult read = DataFile::Read(path, document.MaxBytes);
  if (read.What == DataFile::Outcome::Loaded) {
    if (IoStatus adopted = Adopt(read.Text); adopted) return;
    else read = {DataFile::Outcome::Damaged, {}, adopted.Error()};
  }
  switch (read.What) {
    case DataFile::Outcome::Loaded: return;
    case DataFile::Outcome::Unreadable: Refuse(read.Error); return;
    case DataFile::Outcome::Damaged:
      // MoveAside logs the damage either way; a file it could not move must not be saved over.
      if (DataFile::MoveAside(path, read.Error.Message).empty()) {
        loadStatus = IoStatus::Fail(IoErrorCode::ReadFailed, std::string("the damaged ") + document.What +
                                                                  " could not be moved aside");
        refusal = loadStatus.Error();
        return;
      }
      break;
    case DataFile::Outcome::Missing: break;
  }
  // A first start, or a fresh start after damage. A failed first save costs only the file: the record
  // is in memory, the failure is logged by Save and reported by EnsureLoaded, and later saves try again.
  loadStatus = Save();
}

IoStatus DataStoreBase::Save() {
  EnsureRecord();
  if (refusal) {
    engine::Log::Error("Not saved: " + refusal->Message);
    return *refusal;
  }
  IoStatus status = DataFile::Write(Path(), Serialize(), document.MaxBytes);
  if (!status) engine::Log::Error(std::string("The ") + document.What + " could not be written: " + status.Error().Message);
  else if (OnWritten) OnWritten(Path());
  return status;
}

}  // namespace game
