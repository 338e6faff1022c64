/*
 * Saves small fake images through Gallery and checks both the returned result and what is really
 * on disk. The fixture points XDG_PICTURES_DIR into a temporary folder, so a listing of that
 * folder shows saved images, leftovers and files that escaped their album. A save can fail for
 * lack of permission, for a bad name, for bytes that do not fit the extension or for an unusable
 * folder, and only the first may show in the result's Permission. The forced permission is static
 * and is cleared after each test.
 */
#include "engine/platform/Gallery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::Gallery;
using engine::GalleryPermission;

namespace {

// Only the signature matters to the gallery; the rest stands in for the encoded image.
const std::vector<unsigned char> PNG_BYTES = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
const std::vector<unsigned char> JPEG_BYTES = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0};

class GalleryTest : public ::testing::Test {
 protected:
  GalleryTest() : pictures("XDG_PICTURES_DIR", temp.Path() / "Pictures") {}
  void TearDown() override { Gallery::ForcePermission(std::nullopt); }

  std::filesystem::path Album() const { return temp.Path() / "Pictures" / std::string(engine::Application::ProductName()); }

  // Every file below the temporary folder, so a test can see that nothing landed anywhere else.
  std::vector<std::filesystem::path> AllFiles() const {
    // Directories are left out, so an empty album folder left by a refused save would not fail a
    // test that expects no files.
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(temp.Path())) {
      if (e.is_regular_file()) files.push_back(e.path());
    }
    return files;
  }

  // Binary mode keeps the line-ending bytes in the PNG signature unchanged. A file that cannot be
  // opened reads as an empty vector, which matches neither sample.
  static std::vector<unsigned char> Read(const std::filesystem::path& _path) {
    std::ifstream file(_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // Must stay declared before pictures: members are built in declaration order, and the
  // constructor takes the value for pictures from temp.Path().
  platform_test::TempFolder temp;
  platform_test::ScopedEnv pictures;
};

}  // namespace

TEST_F(GalleryTest, SavesIntoTheProductAlbumOfThePicturesFolder) {
  struct Case {
    const char* Name;
    const std::vector<unsigned char>* Bytes;
  } cases[] = {{"2024-05-01 13-05-09-7.png", &PNG_BYTES}, {"photo.JPG", &JPEG_BYTES}, {"photo.jpeg", &JPEG_BYTES}};
  for (const auto& c : cases) {
    Gallery::SaveResult result = Gallery::SaveImage(engine::Application::ProductName(), c.Name, *c.Bytes);
    EXPECT_TRUE(result.Saved) << c.Name << ": " << result.Error;
    EXPECT_EQ(result.Permission, GalleryPermission::Granted);
    EXPECT_EQ(result.File, Album() / c.Name);
    EXPECT_EQ(Read(Album() / c.Name), *c.Bytes) << c.Name;
  }
  // Three cases must leave exactly three files; a fourth would be something the save forgot to
  // remove or wrote elsewhere.
  EXPECT_EQ(AllFiles().size(), std::size(cases)) << "no temporary file is left behind";
}

TEST_F(GalleryTest, ForcedDenialRefusesToSave) {
  Gallery::ForcePermission(GalleryPermission::Denied);
  EXPECT_EQ(Gallery::CheckPermission(), GalleryPermission::Denied);
  Gallery::SaveResult result = Gallery::SaveImage("Album", "a.png", PNG_BYTES);
  EXPECT_FALSE(result.Saved);
  EXPECT_EQ(result.Permission, GalleryPermission::Denied);
  EXPECT_TRUE(AllFiles().empty());
}

TEST_F(GalleryTest, ForcedShouldAskAnswersRequestsAndSavesWithShouldAsk) {
  Gallery::ForcePermission(GalleryPermission::ShouldAsk);
  EXPECT_EQ(Gallery::CheckPermission(), GalleryPermission::ShouldAsk);
  // A vector rather than a single value, so that a callback run twice would show up as two
  // answers.
  std::vector<GalleryPermission> answers;
  Gallery::RequestPermission([&](GalleryPermission _answer) { answers.push_back(_answer); });
  EXPECT_EQ(answers, std::vector<GalleryPermission>{GalleryPermission::ShouldAsk});

  Gallery::SaveResult result = Gallery::SaveImage("Album", "a.png", PNG_BYTES);
  EXPECT_FALSE(result.Saved);
  EXPECT_EQ(result.Permission, GalleryPermission::ShouldAsk);
  EXPECT_TRUE(AllFiles().empty());
}

TEST_F(GalleryTest, RequestAnswersTheForcedOrDesktopPermission) {
  // The empty optional means nothing is forced, and value_or then expects Granted, the desktop's
  // own answer.
  for (auto forced : {std::optional<GalleryPermission>{}, std::optional{GalleryPermission::Granted},
                      std::optional{GalleryPermission::Denied}}) {
    Gallery::ForcePermission(forced);
    // Empty until the callback runs. It is compared right after the request, so the answer has to
    // come before RequestPermission returns.
    std::optional<GalleryPermission> answer;
    Gallery::RequestPermission([&](GalleryPermission _answer) { answer = _answer; });
    EXPECT_EQ(answer, forced.value_or(GalleryPermission::Granted));
  }
}

TEST_F(GalleryTest, NamesThatWouldLeaveTheAlbumAreRefused) {
  struct Case {
    const char* Album;
    // A std::string, because one name holds a NUL: the length 8 keeps all of "nul\0.png", where a
    // plain C string would end after "nul".
    std::string File;
  } cases[] = {
      {"Album", "../escape.png"},
      {"Album", ".."},
      {"Album", "."},
      {"Album", "sub/inner.png"},
      {"Album", "back\\slash.png"},
      {"Album", (temp.Path() / "absolute.png").string()},
      {"Album", ""},
      {"Album", std::string("new\nline.png")},
      {"Album", std::string("nul\0.png", 8)},
      {"..", "escape.png"},
      {"../Outside", "escape.png"},
      {"", "a.png"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    Gallery::SaveResult result = Gallery::SaveImage(c.Album, c.File, PNG_BYTES);
    EXPECT_FALSE(result.Saved) << c.Album << " / " << c.File;
    EXPECT_FALSE(result.Error.empty());
    EXPECT_TRUE(log.Contains("Nothing saved to the gallery")) << c.File;
  }
  // The escapes would still land inside the temporary folder, where the listing sees them:
  // "../escape.png" from Pictures/Album ends in Pictures, and album ".." ends beside Pictures.
  EXPECT_TRUE(AllFiles().empty());
}

TEST_F(GalleryTest, BytesMustMatchTheExtension) {
  // The first two cases swap the two formats. The last two carry valid PNG bytes, so it is the
  // unsupported or absent extension that refuses them.
  struct Case {
    const char* Name;
    const std::vector<unsigned char>* Bytes;
  } cases[] = {{"a.jpg", &PNG_BYTES}, {"a.png", &JPEG_BYTES}, {"a.gif", &PNG_BYTES}, {"noextension", &PNG_BYTES}};
  for (const auto& c : cases) {
    Gallery::SaveResult result = Gallery::SaveImage("Album", c.Name, *c.Bytes);
    EXPECT_FALSE(result.Saved) << c.Name;
    EXPECT_EQ(result.Permission, GalleryPermission::Granted) << "a bad file is not a permission problem";
  }
  // The name is fine here, so the missing bytes alone must cause the refusal.
  EXPECT_FALSE(Gallery::SaveImage("Album", "empty.png", {}).Saved);
  EXPECT_TRUE(AllFiles().empty());
}

TEST_F(GalleryTest, AnUnwritablePicturesFolderIsAFailureNotASuccess) {
  // With a regular file named Pictures no album can be created below it, even for a user whom
  // permission bits would not stop.
  std::ofstream(temp.Path() / "Pictures") << "a file where the folder should be";
  Gallery::SaveResult result = Gallery::SaveImage("Album", "a.png", PNG_BYTES);
  EXPECT_FALSE(result.Saved);
  EXPECT_EQ(result.Permission, GalleryPermission::Granted);
  EXPECT_FALSE(result.Error.empty());
}

TEST_F(GalleryTest, SettingsPageOnlyLogsOnDesktop) {
  engine::LogCapture log;
  Gallery::OpenSettings();
  EXPECT_TRUE(log.Contains("settings page"));
  EXPECT_TRUE(AllFiles().empty());
}

TEST(GalleryPermission, ParsesTheCommandLineWords) {
  EXPECT_EQ(engine::ParseGalleryPermission("granted"), GalleryPermission::Granted);
  EXPECT_EQ(engine::ParseGalleryPermission("denied"), GalleryPermission::Denied);
  EXPECT_EQ(engine::ParseGalleryPermission("should-ask"), GalleryPermission::ShouldAsk);
  EXPECT_EQ(engine::ParseGalleryPermission("yes"), std::nullopt);
  // Each value goes to text and back, so a word changed in ToString but not in the parser fails
  // here.
  for (auto p : {GalleryPermission::Granted, GalleryPermission::Denied, GalleryPermission::ShouldAsk}) {
    EXPECT_EQ(engine::ParseGalleryPermission(engine::ToString(p)), p);
  }
}
