// The load-or-recover routine and the save rules that the save file and the album share, run against
// both stores.
#include "game/data/DataStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/io/AtomicFile.h"
#include "game/data/XMLAlbum.h"
#include "game/data/XMLData.h"
#include "tests/engine/io/FifoWatchdog.h"
#include "tests/game/data/DataFixture.h"

using namespace game;
using game::testing::DataFixture;

namespace {

// One store, seen through its static members.
struct Store {
  // Joined to the data folder to give the store's path, and followed by ".corrupt" when looking
  // for files set aside as damaged.
  const char* FileName;
  size_t MaxBytes;
  // These run right after Unload, so the values they see come from a fresh load or from the
  // recovery after a failed one.
  std::function<bool()> HasNewRecordValues;  // a property read, the first access of a run
  std::function<void()> Change;              // a small change worth saving
  std::function<bool()> HasChange;
  // One string as long as the limit already fills it, so the markup around it takes the document
  // past.
  std::function<void()> Grow;                // past what the reader accepts
  std::function<engine::IoStatus()> Save;
  std::function<engine::IoStatus()> EnsureLoaded;
  std::function<void()> Unload;
};

// A new record has both volumes at 0.5 and looks 1 as the last unlocked. Change moves the looks to
// 4, so HasChange cannot hold for a new record by chance.
const Store SAVE_FILE{
    "data",
    DataFile::MAX_DOCUMENT_BYTES,
    [] { return XMLData::MusicVolume() == 0.5f && XMLData::SoundVolume() == 0.5f && XMLData::LastLooksUnlocked() == 1; },
    [] { XMLData::SetLastLooksUnlocked(4); },
    [] { return XMLData::LastLooksUnlocked() == 4; },
    [] { XMLData::SetLockStatus(2, std::string(DataFile::MAX_DOCUMENT_BYTES, 'R'), 3, false); },
    [] { return XMLData::Save(); },
    [] { return XMLData::EnsureLoaded(); },
    [] { XMLData::Unload(); },
};

// A new album is empty for both game types. Grow finds the photo by the name that Change gave it,
// so Change has to run before Grow.
const Store ALBUM{
    "album",
    XMLAlbum::MAX_FILE_BYTES,
    [] { return XMLAlbum::GetPhotoNamesOfType(GameType::Looks).empty() && XMLAlbum::GetPhotoNamesOfType(GameType::Events).empty(); },
    [] {
      // The result of AddPhoto is dropped here because HasChange counts the photos afterwards: a
      // failed add leaves 0 instead of 1.
      engine::Texture photo = engine::Texture::Create(8, 8, engine::TextureFormat::RGB24).Value();
      (void)XMLAlbum::AddPhoto("2024-06-15 10-30-00-5", GameType::Events, photo);
    },
    [] { return XMLAlbum::GetPhotoNamesOfType(GameType::Events).size() == 1; },
    [] { XMLAlbum::GetPhoto("2024-06-15 10-30-00-5")->Stamps.push_back({std::string(XMLAlbum::MAX_FILE_BYTES, 'S'), 1, 0, 0, 1, 0}); },
    [] { return XMLAlbum::Save(); },
    [] { return XMLAlbum::EnsureLoaded(); },
    [] { XMLAlbum::Unload(); },
};

class DataStoreTest : public DataFixture {
 protected:
  int Temporaries(const std::filesystem::path& _target) const {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) n += engine::AtomicFile::IsTemporaryOf(e.path(), _target);
    return n;
  }
};

}  // namespace

// Runs both stores against each kind of unreadable path. Play goes on with new values in memory,
// while Save must answer ReadFailed and leave what is at the path as it was.
TEST_F(DataStoreTest, AFileThatCannotBeReadLeavesNewValuesLogsOnceAndIsNeverSavedOver) {
  // The data folder is a part of the test's folder, so a link can lead out of it.
  std::filesystem::path data = folder / "save", outside = folder / "elsewhere";
  // A null Make marks the FIFO case, which is left to the watchdog constructed on the same path.
  struct Kind {
    const char* What;
    std::function<void(const std::filesystem::path&)> Make;
    // Asked after the attempts to save and reset, so it shows whether either of them touched the
    // path.
    std::function<bool(const std::filesystem::path&)> Unchanged;
  } kinds[] = {
      {"a folder", [](const auto& _p) { std::filesystem::create_directories(_p / "inside"); },
       [](const auto& _p) { return std::filesystem::is_directory(_p / "inside"); }},
      {"a link to a file outside",
       [&](const auto& _p) {
         // The volume of 0.9 differs from the new record's 0.5, so a save file load that followed
         // the link would fail HasNewRecordValues.
         Write(outside / "victim", "<XMLData Music=\"0.9\"/>");
         std::filesystem::create_symlink(outside / "victim", _p);
       },
       [&](const auto& _p) {
         return std::filesystem::is_symlink(_p) && Read(outside / "victim") == "<XMLData Music=\"0.9\"/>";
       }},
      {"a FIFO", nullptr, [](const auto& _p) { return std::filesystem::is_fifo(_p); }},
      {"a file without read permission",
       [&](const auto& _p) {
         // With every permission bit gone the file still exists, so the store has to tell "cannot
         // be read" from "missing", which would create a new file.
         Write(_p, "<XMLData/>");
         ::chmod(_p.c_str(), 0);
       },
       [&](const auto& _p) { return std::filesystem::status(_p).permissions() == std::filesystem::perms::none; }},
  };
  for (const Store* store : {&SAVE_FILE, &ALBUM}) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(store->FileName) + " is " + kind.What);
      // root reads whatever the permissions say.
      if (std::string_view(kind.What) == "a file without read permission" && ::geteuid() == 0) continue;
      std::filesystem::remove_all(data);
      // Removing the data folder takes away only the link, not its target, so the outside folder
      // is emptied by itself.
      std::filesystem::remove_all(outside);
      std::filesystem::create_directories(data);
      std::filesystem::create_directories(outside);
      DataSettings::SetDataFolder(data);
      // Drops what the previous round loaded. Without it the first access would answer from memory
      // and never meet the new obstacle.
      store->Unload();
      std::filesystem::path path = data / store->FileName;
      std::optional<::testing_support::FifoWatchdog> fifo;
      if (kind.Make) kind.Make(path);
      else fifo.emplace(path);
      // Capturing starts before the first access, so the count below includes the one message that
      // the failed load writes.
      engine::LogCapture log;

      // Each pass reads three properties of the save file, or two photo lists of the album, so 20
      // passes make 60 or 40 reads for one log line.
      for (int access = 0; access < 20; ++access) EXPECT_TRUE(store->HasNewRecordValues());
      EXPECT_EQ(log.Count("could not be read"), 1) << "logged once, not on every access";
      // The failure is still reported after the new values have been handed out, so a caller can
      // tell them from a real new record.
      EXPECT_EQ(store->EnsureLoaded().Code(), engine::IoErrorCode::ReadFailed);

      store->Change();
      EXPECT_TRUE(store->HasChange()) << "the game plays on in memory";
      EXPECT_EQ(store->Save().Code(), engine::IoErrorCode::ReadFailed);
      EXPECT_TRUE(log.Contains("Not saved"));
      if (store == &SAVE_FILE) {
        // Starting over is refused for the same reason as saving: it would replace a file whose
        // content was never seen.
        EXPECT_EQ(XMLData::Reset().Code(), engine::IoErrorCode::ReadFailed);
      }
      EXPECT_TRUE(kind.Unchanged(path));
      // Setting aside as ".corrupt" is for content that was read and found damaged. A path that
      // cannot be read must not be renamed.
      for (auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
      EXPECT_EQ(Temporaries(path), 0);
      if (fifo) {
        EXPECT_FALSE(fifo->Fired()) << "the load waited on the FIFO";
      }

      // A new start (after the player has mended the folder) loads again.
      fifo.reset();
      ::chmod(path.c_str(), 0600);
      // The folder case has a folder inside it, so a plain remove would fail on it.
      std::filesystem::remove_all(path);
      store->Unload();
      EXPECT_TRUE(store->HasNewRecordValues());
      EXPECT_TRUE(store->EnsureLoaded());
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "a missing file is created";
    }
  }
  // Both stores are unloaded before the folder is switched back, so no record from the sub-folder
  // is carried into the fixture's own folder.
  XMLData::Unload();
  XMLAlbum::Unload();
  DataSettings::SetDataFolder(folder);
}

TEST_F(DataStoreTest, ASaveTheReaderWouldRefuseIsRefusedAndTheFormerFileStays) {
  for (const Store* store : {&SAVE_FILE, &ALBUM}) {
    for (bool compressed : {false, true}) {
      SCOPED_TRACE(std::string(store->FileName) + (compressed ? ", compressed" : ", plain"));
      // A run of one repeated letter shrinks well when compressed, so the second pass shows that
      // the limit is not merely on the bytes that reach the disk.
      DataSettings::SetHideData(compressed);
      store->Unload();
      std::filesystem::path path = folder / store->FileName;
      // Clears the file of the previous pass, so each form starts from a new record.
      std::filesystem::remove(path);
      store->Change();
      // Fatal on failure, since the comparisons below need a good former file.
      ASSERT_TRUE(store->Save());
      std::string before = Read(path);

      store->Grow();
      engine::LogCapture log;
      engine::IoStatus saved = store->Save();
      EXPECT_EQ(saved.Code(), engine::IoErrorCode::TooLarge) << saved.Error().Message;
      EXPECT_TRUE(log.Contains("could not be written"));
      EXPECT_EQ(Read(path), before) << "the former file is kept byte for byte";
      EXPECT_EQ(Temporaries(path), 0);

      // The next start reads the former record, not a file it must set aside as damaged.
      store->Unload();
      // The first access after Unload, so it loads from disk: the small change was saved and must
      // be there, while the refused growth is gone with the memory.
      EXPECT_TRUE(store->HasChange());
      EXPECT_TRUE(store->EnsureLoaded());
      EXPECT_EQ(CountFiles(std::string(store->FileName) + ".corrupt"), 0);
    }
  }
}
