// Faults of the save file: interrupted saves, a full disk, damaged files, an unreadable file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/io/AtomicFile.h"
#include "engine/io/Gzip.h"
#include "game/data/XMLData.h"
#include "tests/game/data/DataFixture.h"

using namespace game;
using game::testing::DataFixture;

namespace {

class XMLDataFaultTest : public DataFixture {
 protected:
  std::filesystem::path DataPath() const { return folder / "data"; }
  // Counts the temporary files left beside the save file. A save that finished or failed cleanly
  // leaves none; one that was killed can leave its own behind.
  int Temporaries() const {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) n += engine::AtomicFile::IsTemporaryOf(e.path(), DataPath());
    return n;
  }
  // A record big enough that a save takes a while: many chances to be cut mid-write.
  static void FillUnlocks(int _count) {
    // The level cycles through 0 to 6 and the category through 40 names, while the index is always
    // new, so each call adds an entry instead of changing an earlier one.
    for (int i = 0; i < _count; ++i) XMLData::SetLockStatus(i % 7, "Category " + std::to_string(i % 40), i, false);
  }
};

}  // namespace

TEST_F(XMLDataFaultTest, SavesKilledAtRandomTimesNeverLeaveAnUnreadableFile) {
  FillUnlocks(3000);
  // A complete file must exist before the first kill; otherwise an early kill could leave nothing
  // to read.
  ASSERT_TRUE(XMLData::Save());
  std::mt19937 random(1234);
  for (bool compressed : {false, true}) {
    DataSettings::SetHideData(compressed);
    for (int round = 0; round < 25; ++round) {
      // The child starts with a copy of the loaded record and settings, so it saves at once, and
      // its changes never reach the parent's memory.
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        for (int i = 0;; ++i) {
          XMLData::SetLastLooksUnlocked(i);
          (void)XMLData::Save();
        }
      }
      // Waits between 500 and 20499 microseconds, so the kills land at different points of a save.
      // SIGKILL cannot be caught, which leaves the child no chance to tidy up.
      std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status));

      std::string bytes = Read(DataPath());
      // The file may hold the old or the new record, but it must be whole. That works when a save
      // writes a temporary file and then renames it over the old one.
      engine::IoResult<XMLData> parsed = XMLData::Parse(bytes);
      ASSERT_TRUE(parsed) << "round " << round << ": " << parsed.Error().Message;
      EXPECT_EQ(parsed.Value().Levels.size(), 7u);
    }
  }
  // Leftover temporaries show that kills did land mid-save (about two in three here); the next load
  // clears them away.
  EXPECT_GT(Temporaries(), 0);
  XMLData::Unload();
  // This query triggers the load that clears the leftovers, so it has to come before they are
  // counted again.
  EXPECT_EQ(XMLData::MusicVolume(), 0.5f);
  EXPECT_EQ(Temporaries(), 0);
}

TEST_F(XMLDataFaultTest, SaveOnAFullDiskKeepsTheOldFile) {
  ASSERT_TRUE(XMLData::Save());
  std::string before = Read(DataPath());
  FillUnlocks(500);  // now well over the 4 KiB the child may write
  // The size limit cannot be allowed to affect the test program itself, so the save runs in a
  // child that reports through its exit code.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // RLIMIT_FSIZE fails write() part way with EFBIG, as a full disk would with ENOSPC, root or not.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    engine::IoStatus saved = XMLData::Save();
    // Ends the child without running the test framework's cleanup, which belongs to the parent.
    _exit(saved.Code() == engine::IoErrorCode::WriteFailed ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed save did not reach the caller";
  EXPECT_EQ(Read(DataPath()), before);
  EXPECT_EQ(Temporaries(), 0);
}

TEST_F(XMLDataFaultTest, FirstStartOnAFullDiskStillGivesARecord) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    // With a limit of 0 not even one byte can be written, so the save of the fresh record on first
    // load fails as well.
    rlimit limit{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Collects one bit for each expectation that holds: 1 + 2 + 4 = 7 means all three did, and any
    // other exit code tells which one did not.
    int failures = 0;
    if (XMLData::MusicVolume() == 0.5f && XMLData::IsLoaded()) failures |= 1;  // the record is there...
    if (XMLData::EnsureLoaded().Code() == engine::IoErrorCode::WriteFailed) failures |= 2;  // ...the save failed
    if (XMLData::Save().Code() == engine::IoErrorCode::WriteFailed) failures |= 4;  // and later saves try again
    _exit(failures);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_FALSE(std::filesystem::exists(DataPath()));
  EXPECT_EQ(Temporaries(), 0);
}

TEST_F(XMLDataFaultTest, DamagedFilesAreMovedAsideAndTheGameStartsFresh) {
  XMLData::SetLastLooksUnlocked(4);
  FillUnlocks(50);
  ASSERT_TRUE(XMLData::Save());
  std::string plain = Read(DataPath());
  std::vector<uint8_t> packedBytes = engine::Gzip::Compress(std::vector<uint8_t>(plain.begin(), plain.end()));
  std::string packed(packedBytes.begin(), packedBytes.end());
  std::string flippedPacked = packed;
  // One changed bit in the middle of the compressed data, which unpacking or the checksum at the
  // end has to notice.
  flippedPacked[packed.size() / 2] ^= 0x04;
  std::string flippedPlain = plain;
  flippedPlain[plain.find("<XMLData")] ^= 0x01;  // '<' becomes '=': no root element
  // 16 MiB of spaces shrink to a small file, so the size on disk says nothing about what unpacking
  // would produce.
  std::vector<uint8_t> bombBytes = engine::Gzip::Compress(std::vector<uint8_t>(size_t(16) << 20, ' '), 9);

  // Cutting 9 bytes off the gzip file removes its 8-byte trailer and the last byte of the
  // compressed data. The binary case states its length because it begins with a zero byte.
  struct Case {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"truncated", plain.substr(0, plain.size() / 2)},
      {"truncated gzip", packed.substr(0, packed.size() - 9)},
      {"bit-flipped gzip", flippedPacked},
      {"bit-flipped XML", flippedPlain},
      {"gzip bomb", std::string(bombBytes.begin(), bombBytes.end())},
      {"empty", ""},
      {"another document", "<XMLAlbum><Photos/></XMLAlbum>"},
      {"binary", std::string("\x00\x01\x02garbage", 10)},
  };
  for (auto& c : cases) {
    XMLData::Unload();
    // Clears the copy set aside by the previous case; with the clock standing still, the next one
    // would otherwise get a numbered name.
    for (auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e.path());
    Write(DataPath(), c.Bytes);
    engine::LogCapture log;

    // The saved record had 4 here, so 1 shows that nothing was salvaged from the damaged file.
    EXPECT_EQ(XMLData::LastLooksUnlocked(), 1) << c.What;  // a fresh record

    std::filesystem::path aside = folder / "data.corrupt-20240615-103000";
    EXPECT_EQ(Read(aside), c.Bytes) << c.What << ": the damaged file is kept as it was";
    EXPECT_TRUE(XMLData::Parse(Read(DataPath()))) << c.What << ": a fresh file is saved at once";
    EXPECT_TRUE(log.Contains("data.corrupt-20240615-103000")) << c.What;
  }
}

TEST_F(XMLDataFaultTest, RepeatedDamageKeepsEveryDamagedCopy) {
  // All three copies fall in the same second of the fixed clock, so the second and third get "-2"
  // and "-3" instead of replacing the first.
  for (int i = 0; i < 3; ++i) {
    XMLData::Unload();
    Write(DataPath(), "broken " + std::to_string(i));
    EXPECT_EQ(XMLData::AutoRate(), 63);
  }
  EXPECT_EQ(Read(folder / "data.corrupt-20240615-103000"), "broken 0");
  EXPECT_EQ(Read(folder / "data.corrupt-20240615-103000-2"), "broken 1");
  EXPECT_EQ(Read(folder / "data.corrupt-20240615-103000-3"), "broken 2");
}

TEST_F(XMLDataFaultTest, AFolderThatIsAFileIsAReadErrorNotAFirstStart) {
  Write(folder / "not-a-folder", "x");
  // The data path now leads through a regular file. Opening it fails with a different error than a
  // missing file does, so it must not be taken for a first start.
  DataSettings::SetDataFolder(folder / "not-a-folder");
  EXPECT_EQ(XMLData::MusicVolume(), 0.5f);
  EXPECT_EQ(XMLData::EnsureLoaded().Code(), engine::IoErrorCode::ReadFailed);
  // Queries still answer with defaults, but saving keeps returning the read error, so those
  // defaults are not written over data that could not be read.
  EXPECT_EQ(XMLData::Save().Code(), engine::IoErrorCode::ReadFailed);
  EXPECT_EQ(Read(folder / "not-a-folder"), "x");
}
