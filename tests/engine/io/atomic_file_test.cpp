/*
 * Checks that replacing a file is all or nothing: after a write the target holds either the
 * complete new bytes or exactly what it held before, and no temporary stays beside it. The
 * failures are provoked through the file system itself, and the folder is then inspected with
 * plain reads and a count of leftover temporaries. The later tests cover the neighbouring read,
 * delete, move and copy calls, whose error codes must tell a missing file from other failures.
 */
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/File.h"
#include "tests/engine/io/IoFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public IoFixture {
 protected:
  // Adds up the yes/no answer for each entry beside the target, without descending into
  // subfolders. The parent folder must exist, because this form of directory_iterator throws
  // otherwise.
  int Temporaries(const fs::path& _target) {
    int n = 0;
    for (auto& e : fs::directory_iterator(_target.parent_path())) n += AtomicFile::IsTemporaryOf(e.path(), _target);
    return n;
  }
};

}  // namespace

TEST_F(AtomicFileTest, WritesCreatesAndReplaces) {
  fs::path target = folder / "data";
  ASSERT_TRUE(AtomicFile::Write(target, std::string_view("first")));
  EXPECT_EQ(Read(target), "first");
  ASSERT_TRUE(AtomicFile::Write(target, std::string_view("")));
  EXPECT_EQ(Read(target), "");
  ASSERT_TRUE(AtomicFile::Write(target, std::string_view("second, longer")));
  EXPECT_EQ(Read(target), "second, longer");
  EXPECT_EQ(Temporaries(target), 0);
}

// Each case makes the write fail for real (as root, permission bits would not): the old file must
// stay as it was and no temporary may be left behind.
TEST_F(AtomicFileTest, FailedRenameLeavesNoTemporary) {
  fs::path target = folder / "data";
  fs::create_directories(target / "inside");  // a non-empty folder cannot be replaced by a file
  IoStatus s = AtomicFile::Write(target, std::string_view("new"));
  EXPECT_EQ(s.Code(), IoErrorCode::WriteFailed);
  // The message has to name the file, or a caller that only logs it could not say which write
  // failed.
  EXPECT_NE(s.Error().Message.find("data"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(Temporaries(target), 0);
}

TEST_F(AtomicFileTest, FolderThatIsAFileFails) {
  std::ofstream(folder / "plain") << "x";
  // The parent of the target is a regular file, so nothing can be created below it.
  EXPECT_EQ(AtomicFile::Write(folder / "plain" / "data", std::string_view("new")).Code(), IoErrorCode::WriteFailed);
  EXPECT_EQ(Read(folder / "plain"), "x");
}

TEST_F(AtomicFileTest, DiskFullMidWriteKeepsTheOldFile) {
  fs::path target = folder / "data";
  ASSERT_TRUE(AtomicFile::Write(target, std::string_view("old content")));
  // A file-size limit makes write() fail with EFBIG part way, as a full disk would (ENOSPC); it
  // applies to root too. In a child, so the limit cannot touch anything else in this process.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of SIGXFSZ kills the process; ignored, it lets write() return EFBIG so
    // the error path runs.
    signal(SIGXFSZ, SIG_IGN);
    // The soft limit is the one enforced: of the 100000 bytes written below, no more than 4096 can
    // reach a single file.
    rlimit limit{4096, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    IoStatus s = AtomicFile::Write(target, std::string(100000, 'n'));
    // The verdict travels in the exit code, since a failed expectation in the child would not be
    // counted by the parent. _exit also skips the exit handlers and the flushing of output buffers
    // inherited from the parent.
    _exit(s.Code() == IoErrorCode::WriteFailed ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // WIFEXITED comes first because a child killed by a signal has no exit code to read.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not report its failure";
  EXPECT_EQ(Read(target), "old content");
  EXPECT_EQ(Temporaries(target), 0);
}

// The target's own file name is part of the temporary's name, so one file's leftovers are not
// taken for another's, and the target does not count as its own temporary.
TEST_F(AtomicFileTest, TemporaryNamesBelongToTheirTarget) {
  EXPECT_TRUE(AtomicFile::IsTemporaryOf(folder / ".data.tmp-12-1-5", folder / "data"));
  EXPECT_FALSE(AtomicFile::IsTemporaryOf(folder / ".album.tmp-12-1-5", folder / "data"));
  EXPECT_FALSE(AtomicFile::IsTemporaryOf(folder / "data", folder / "data"));
}

TEST_F(AtomicFileTest, ReadAllTellsMissingFromUnreadable) {
  // The explicit length keeps the bytes after the embedded NUL; built from the bare literal, the
  // string would end after "abc". The size of 7 checked at the end relies on it.
  std::ofstream(folder / "file", std::ios::binary) << std::string("abc\0def", 7);
  std::ofstream(folder / "big", std::ios::binary) << std::string(2000, 'b');
  fs::create_directories(folder / "folder");
  std::ofstream(folder / "plain") << "x";
  // The limit is inclusive: the 2000-byte file passes with a limit of 2000 and is TooLarge with
  // 1000.
  struct Case {
    fs::path Path;
    size_t Limit;
    IoErrorCode Code;
  } cases[] = {
      {folder / "file", File::DEFAULT_MAX_READ, IoErrorCode::None},
      {folder / "absent", File::DEFAULT_MAX_READ, IoErrorCode::NotFound},
      {folder / "folder", File::DEFAULT_MAX_READ, IoErrorCode::ReadFailed},
      {folder / "plain" / "child", File::DEFAULT_MAX_READ, IoErrorCode::ReadFailed},  // ENOTDIR is not "missing"
      {folder / "big", 1000, IoErrorCode::TooLarge},
      {folder / "big", 2000, IoErrorCode::None},
  };
  for (auto& c : cases) EXPECT_EQ(File::ReadAll(c.Path, c.Limit).Code(), c.Code) << c.Path;
  EXPECT_EQ(File::ReadAll(folder / "file").Value().size(), 7u);
}

TEST_F(AtomicFileTest, DeleteMoveAndCopy) {
  fs::path a = folder / "a", b = folder / "b";
  EXPECT_TRUE(File::Delete(a));  // missing is fine
  ASSERT_TRUE(AtomicFile::Write(a, std::string_view("A")));
  ASSERT_TRUE(File::Copy(a, b));
  EXPECT_EQ(Read(b), "A");
  EXPECT_EQ(File::Move(folder / "none", folder / "c").Code(), IoErrorCode::NotFound);
  ASSERT_TRUE(File::Move(a, folder / "c"));
  EXPECT_FALSE(File::Exists(a));
  // The source was moved to "c" above, so this copy has nothing to read and must leave the earlier
  // contents of b alone.
  EXPECT_EQ(File::Copy(a, b).Code(), IoErrorCode::NotFound);
  EXPECT_EQ(Read(b), "A");
  ASSERT_TRUE(File::Delete(b));
  EXPECT_FALSE(File::Exists(b));
}
