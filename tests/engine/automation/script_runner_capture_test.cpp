// The screenshot command with the real screen capture, on a headless display.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/automation/ScriptRunner.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/render/Image.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class ScriptRunnerCaptureTest : public RenderFixture {};

TEST_F(ScriptRunnerCaptureTest, ScreenshotWritesThePngOfTheDrawnFrame) {
  GameObject* back = GameObject::Create("Back");
  back->Transform()->Stretch();
  // Stretched over its parent and pure red, so the pixel in the middle of the frame must come back
  // as 255, 0, 0.
  back->AddComponent<Image>()->SetColor({1, 0, 0, 1});

  ScriptRunner runner;
  std::string shot = (dir / "shots" / "red.png").string();
  ASSERT_TRUE(runner.LoadText("frames 1\nscreenshot " + shot, "shot.script"));
  runner.Start();
  // The capture is taken while frames run, so the loop grants up to ten of them and stops early
  // once the script is done; a script that hangs then fails the assert below instead of looping
  // for ever.
  for (int i = 0; i < 10 && !runner.Finished(); ++i) Frames(1);
  ASSERT_TRUE(runner.Finished());
  ASSERT_EQ(runner.ExitCode(), 0) << runner.Message();

  auto bytes = File::ReadAll(shot);
  ASSERT_TRUE(bytes) << "written, folders made on the way";
  Texture png;
  ASSERT_TRUE(png.LoadImage(bytes.Value()));
  EXPECT_EQ(png.Width(), W);
  EXPECT_EQ(png.Height(), H);
  Color32 c = png.GetPixel(W / 2, H / 2);
  EXPECT_EQ(std::vector<int>({c.r, c.g, c.b}), std::vector<int>({255, 0, 0}));
}

TEST_F(ScriptRunnerCaptureTest, AScreenshotThatCannotBeWrittenFailsTheLine) {
  // A plain file stands where the path needs a folder, so nothing can be created below it,
  // whatever the permissions.
  std::filesystem::path blocker = dir / "file";
  ASSERT_TRUE(AtomicFile::Write(blocker, std::string_view("not a folder")));
  ScriptRunner runner;
  ASSERT_TRUE(runner.LoadText("screenshot " + (blocker / "shot.png").string(), "shot.script"));
  runner.Start();
  for (int i = 0; i < 10 && !runner.Finished(); ++i) Frames(1);
  // 1 marks a command that failed while running; a script that cannot be loaded gives 2.
  EXPECT_EQ(runner.ExitCode(), 1);
  EXPECT_NE(runner.Message().find("shot.script:1: screenshot"), std::string::npos) << runner.Message();
  EXPECT_NE(runner.Message().find("cannot take the screenshot"), std::string::npos) << runner.Message();
}

}  // namespace
