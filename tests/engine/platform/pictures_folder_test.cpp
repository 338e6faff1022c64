/*
 * Checks where the pictures folder comes from: first the XDG_PICTURES_DIR variable, then the entry
 * in user-dirs.dirs, and last Pictures under the home folder. The parser is tested on plain text
 * with a given home, while the order of the sources is tested with real files and variables in a
 * temporary home.
 */
#include "engine/platform/PicturesFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/engine/platform/PlatformTestSupport.h"

using engine::PicturesFolder;

TEST(PicturesFolder, ReadsTheUserDirsEntry) {
  // The last entry wins, so A followed by B gives B, and "$HOME/" loses its slash. A value must be
  // quoted and either absolute or begin with $HOME as a whole word: $HOMEX does not count.
  struct Case {
    const char* Text;
    const char* Expected;  // null: no entry
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/kid/Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kid/Bilder"},
      {"XDG_PICTURES_DIR=\"/data/photos\"", "/data/photos"},
      {"  XDG_PICTURES_DIR = \"$HOME/Images\"\r\n", "/home/kid/Images"},
      {"XDG_PICTURES_DIR=\"$HOME/\"", "/home/kid"},
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"", "/home/kid/B"},
      {"XDG_PICTURES_DIR=\"relative/dir\"", nullptr},
      {"XDG_PICTURES_DIR=$HOME/Pictures", nullptr},
      {"XDG_PICTURES_DIRX=\"$HOME/P\"", nullptr},
      {"XDG_PICTURES_DIR=\"$HOMEX/P\"", nullptr},
      {"# XDG_PICTURES_DIR=\"$HOME/P\"", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto found = PicturesFolder::FromUserDirs(c.Text, "/home/kid");
    if (c.Expected) {
      ASSERT_TRUE(found) << c.Text;
      EXPECT_EQ(*found, c.Expected) << c.Text;
    } else {
      EXPECT_FALSE(found) << c.Text;
    }
  }
}

TEST(PicturesFolder, EnvironmentThenUserDirsThenHomePictures) {
  platform_test::TempFolder home;
  platform_test::ScopedEnv homeEnv("HOME", home.Path());
  // Unset, so that the user-dirs file is looked for in .config under the temporary home and not in
  // the real user's configuration.
  platform_test::ScopedEnv configEnv("XDG_CONFIG_HOME", nullptr);
  {
    platform_test::ScopedEnv picturesEnv("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(PicturesFolder::Resolve(), home.Path() / "Pictures");

    std::filesystem::create_directories(home.Path() / ".config");
    std::ofstream(home.Path() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    EXPECT_EQ(PicturesFolder::Resolve(), home.Path() / "Fotos");
  }
  // The file naming Fotos is still there, so this result shows that the variable goes before the
  // file.
  platform_test::ScopedEnv picturesEnv("XDG_PICTURES_DIR", "/somewhere/else");
  EXPECT_EQ(PicturesFolder::Resolve(), "/somewhere/else");
}

// A FIFO with no writer in place of the user-dirs file would block open() for ever.
TEST(PicturesFolder, AUserDirsFileThatIsNotARegularFileIsPassedOverWithoutWaiting) {
  platform_test::TempFolder home;
  platform_test::ScopedEnv homeEnv("HOME", home.Path());
  platform_test::ScopedEnv configEnv("XDG_CONFIG_HOME", nullptr);
  platform_test::ScopedEnv picturesEnv("XDG_PICTURES_DIR", nullptr);
  std::filesystem::create_directories(home.Path() / ".config");
  // This is the path from which the test above reads Fotos, so getting Pictures here means the
  // FIFO was skipped and not that the file was looked for elsewhere.
  ASSERT_EQ(::mkfifo((home.Path() / ".config" / "user-dirs.dirs").c_str(), 0600), 0);
  EXPECT_EQ(PicturesFolder::Resolve(), home.Path() / "Pictures");
}
