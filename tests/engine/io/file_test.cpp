/*
 * Pins down what the file calls do with things that are not plain files: folders, FIFOs, devices
 * and symbolic links. Reading follows links unless told to refuse them, while deleting, and
 * copying from a source, refuse them outright. Each test builds the entries in its own folder,
 * makes the call, then looks at the folder again to see that a refusal changed nothing.
 */
#include "engine/io/File.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>

#include "tests/engine/io/FifoWatchdog.h"
#include "tests/engine/io/IoFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileTest : public IoFixture {
 protected:
  // A failed read becomes its message in angle brackets, so a comparison that fails prints the
  // reason instead of stopping at a missing value.
  static std::string Text(const IoResult<std::vector<uint8_t>>& _r) {
    return _r ? std::string(_r.Value().begin(), _r.Value().end()) : "<" + _r.Error().Message + ">";
  }
};

}  // namespace

TEST_F(FileTest, OnlyRegularFilesAreReadAndEveryOtherKindIsRefusedAtOnce) {
  Write(folder / "plain", "hello");
  fs::create_directories(folder / "folder");
  // Opening a FIFO for reading normally blocks until a writer opens the other end, so a plain open
  // would hang the whole test run. Fired() is checked at the end to show that no read had to be
  // released.
  testing_support::FifoWatchdog fifo(folder / "fifo");
  ASSERT_TRUE(fifo.Made());
  // Message is a fragment looked for in the error text; it is not used for the case that succeeds.
  struct Case {
    fs::path Path;
    IoErrorCode Code;
    const char* Message;
  } cases[] = {
      {folder / "plain", IoErrorCode::None, ""},
      {folder / "missing", IoErrorCode::NotFound, "No such file"},
      {folder / "folder", IoErrorCode::ReadFailed, "not a regular file (a folder)"},
      {folder / "fifo", IoErrorCode::ReadFailed, "not a regular file (a FIFO)"},
      {"/dev/zero", IoErrorCode::ReadFailed, "not a regular file (a device)"},
  };
  for (const Case& c : cases) {
    // None of these paths is itself a link, so both modes must give the same answer.
    for (File::Links links : {File::Links::Follow, File::Links::Refuse}) {
      IoResult<std::vector<uint8_t>> read = File::ReadAll(c.Path, File::DEFAULT_MAX_READ, links);
      EXPECT_EQ(read.Code(), c.Code) << c.Path;
      if (read) EXPECT_EQ(Text(read), "hello");
      else EXPECT_NE(read.Error().Message.find(c.Message), std::string::npos) << read.Error().Message;
    }
  }
  EXPECT_EQ(File::ReadAll(folder / "fifo").Code(), IoErrorCode::ReadFailed) << "the plain overload too";
  EXPECT_FALSE(fifo.Fired()) << "a read waited on the FIFO";
}

TEST_F(FileTest, RefusingLinksRefusesEveryLinkAndFollowingReadsThroughThem) {
  Write(folder / "target", "outside");
  fs::create_symlink(folder / "target", folder / "link");
  // The link's target is never created, so following the link finds nothing while the link itself
  // exists.
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  EXPECT_EQ(Text(File::ReadAll(folder / "link")), "outside");
  EXPECT_EQ(Text(File::ReadAll(folder / "link", File::DEFAULT_MAX_READ, File::Links::Follow)), "outside");
  IoResult<std::vector<uint8_t>> refused = File::ReadAll(folder / "link", File::DEFAULT_MAX_READ, File::Links::Refuse);
  EXPECT_EQ(refused.Code(), IoErrorCode::ReadFailed);
  EXPECT_NE(refused.Error().Message.find("symbolic link"), std::string::npos) << refused.Error().Message;
  // A dangling link is not a missing file when links are refused: something is in the way.
  EXPECT_EQ(File::ReadAll(folder / "dangling").Code(), IoErrorCode::NotFound);
  EXPECT_EQ(File::ReadAll(folder / "dangling", File::DEFAULT_MAX_READ, File::Links::Refuse).Code(),
            IoErrorCode::ReadFailed);
  // The question is about the entry itself, not what it leads to: a dangling link counts as a
  // link, a missing path does not.
  EXPECT_TRUE(File::IsLink(folder / "link"));
  EXPECT_TRUE(File::IsLink(folder / "dangling"));
  EXPECT_FALSE(File::IsLink(folder / "target"));
  EXPECT_FALSE(File::IsLink(folder / "missing"));
}

TEST_F(FileTest, DeleteRemovesOnlyRegularFiles) {
  Write(folder / "file", "x");
  Write(folder / "target", "keep");
  fs::create_symlink(folder / "target", folder / "link");
  fs::create_directories(folder / "folder");
  EXPECT_TRUE(File::Delete(folder / "file"));
  EXPECT_FALSE(fs::exists(folder / "file"));
  EXPECT_TRUE(File::Delete(folder / "file")) << "already gone is fine";

  // Neither the link nor the file it points to may go, so both are checked after the refusal.
  IoStatus link = File::Delete(folder / "link");
  EXPECT_EQ(link.Code(), IoErrorCode::WriteFailed);
  EXPECT_NE(link.Error().Message.find("symbolic link"), std::string::npos) << link.Error().Message;
  EXPECT_TRUE(File::IsLink(folder / "link")) << "the link stays for a person to look at";
  EXPECT_EQ(Read(folder / "target"), "keep");
  // The folder is empty, so a plain std::filesystem::remove would have deleted it; the refusal has
  // to come from a check of the entry's kind.
  EXPECT_EQ(File::Delete(folder / "folder").Code(), IoErrorCode::WriteFailed);
  EXPECT_TRUE(fs::is_directory(folder / "folder"));
}

TEST_F(FileTest, CopyRefusesALinkAsSourceAndReplacesALinkAsTarget) {
  Write(folder / "outside", "secret");
  fs::create_symlink(folder / "outside", folder / "source-link");
  // Following the link would have put the contents of "outside" into the copy. The refusal is
  // reported as a read failure, because it concerns the source, and no target file is created.
  EXPECT_EQ(File::Copy(folder / "source-link", folder / "copy").Code(), IoErrorCode::ReadFailed);
  EXPECT_FALSE(fs::exists(folder / "copy"));

  Write(folder / "source", "photo");
  fs::create_symlink(folder / "outside", folder / "target-link");
  // The directory entry is replaced, not the file behind it: "target-link" becomes a regular file
  // holding "photo", and "outside" keeps its bytes.
  ASSERT_TRUE(File::Copy(folder / "source", folder / "target-link"));
  EXPECT_FALSE(File::IsLink(folder / "target-link"));
  EXPECT_EQ(Read(folder / "target-link"), "photo");
  EXPECT_EQ(Read(folder / "outside"), "secret") << "the copy did not write through the link";
}
