/*
 * Checks how DataFolder::Resolve picks the data folder and creates it if needed: an override wins,
 * and without one it is a folder named after the product below XDG_DATA_HOME. The override is
 * static, so the fixture clears it after each test. A failure comes back as an empty folder with
 * an error text, and is logged.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::DataFolder;

namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFolder::SetOverride({}); }
  platform_test::TempFolder temp;
};

}  // namespace

TEST_F(DataFolderTest, OverrideIsCreatedWhenMissing) {
  auto folder = temp.Path() / "nested" / "data";
  DataFolder::SetOverride(folder);
  DataFolder::Result result = DataFolder::Resolve();
  ASSERT_TRUE(result) << result.Error;
  EXPECT_EQ(result.Folder, folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(DataFolder::Resolve()) << "an existing folder resolves again";
}

TEST_F(DataFolderTest, RelativeOverrideIsTakenFromTheWorkingDirectory) {
  DataFolder::SetOverride("some/data");
  EXPECT_EQ(DataFolder::Override(), std::filesystem::current_path() / "some/data");
}

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedIsAClearError) {
  std::ofstream(temp.Path() / "file") << "in the way";
  // The first path is itself a regular file and the second needs that file as its parent, so
  // creation fails whatever rights the user running the test has.
  for (auto folder : {temp.Path() / "file", temp.Path() / "file" / "data"}) {
    DataFolder::SetOverride(folder);
    engine::LogCapture log;
    DataFolder::Result result = DataFolder::Resolve();
    EXPECT_FALSE(result) << folder;
    EXPECT_TRUE(result.Folder.empty());
    EXPECT_NE(result.Error.find(folder.string()), std::string::npos) << result.Error;
    EXPECT_TRUE(log.Contains("Cannot create the data folder")) << folder;
  }
}

TEST_F(DataFolderTest, WithoutOverrideItIsThePerUserFolderOfTheProduct) {
  platform_test::ScopedEnv dataHome("XDG_DATA_HOME", temp.Path());
  DataFolder::Result result = DataFolder::Resolve();
  ASSERT_TRUE(result) << result.Error;
  // canonical() resolves links, so two spellings of one folder compare equal; it throws for a
  // missing path, so Resolve must have created the folder.
  EXPECT_EQ(std::filesystem::canonical(result.Folder),
            std::filesystem::canonical(temp.Path() / std::string(engine::Application::ProductName())));
}
