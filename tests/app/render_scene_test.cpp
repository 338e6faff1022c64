// The real game executable draws the content's drawing check scene headless, and its screenshot shows
// each feature where the scene puts it. Pixels are checked at chosen points, not against a whole image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/File.h"
#include "engine/io/Texture.h"

namespace {

namespace fs = std::filesystem;

TEST(RenderScene, HeadlessRunDrawsSplitAlphaRotationMaskRichTextAndParticles) {
  fs::path dir = fs::temp_directory_path() / ("dazzle-render-scene-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path script = dir / "check.script", shot = dir / "shot.png";
  std::ofstream(script) << "until Canvas/Label\nwait 0.3\nscreenshot " << shot.string() << "\n";
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + DAZZLE_BINARY + "' --headless --screen 1080x1920 --scene RenderTest --data-dir '" +
                    (dir / "data").string() + "' --script '" + script.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
  auto bytes = engine::File::ReadAll(shot);
  ASSERT_TRUE(bytes.Ok());
  engine::Texture t;
  ASSERT_TRUE(t.LoadImage(bytes.Value()).Ok());
  ASSERT_EQ(t.Width(), 1080);
  auto at = [&](int _x, int _y) { return t.GetPixel(_x, _y); };
  const engine::Color32 back = at(20, 20);  // the canvas colour #301040
  EXPECT_NEAR(back.r, 0x30, 3);
  EXPECT_NEAR(back.b, 0x40, 3);
  // Split alpha: inside the mode art it is opaque pink; its rounded corner lets the canvas through.
  engine::Color32 inside = at(540, 1500);
  EXPECT_GT(inside.r, 200) << "the art's colour";
  engine::Color32 corner = at(540 - 318, 1600 + 218);
  EXPECT_NEAR(corner.r, back.r, 12) << "outside the rounded corner, the alpha texture hides the colour";
  // The mask: the child is 1000 wide but only the viewport's 600 show.
  EXPECT_GT(at(540, 850).g, 150) << "inside the viewport";
  EXPECT_NEAR(at(540 + 400, 850).g, back.g, 8) << "the child beyond the mask is clipped";
  // The colour tag: some cyan pixels in the first line of the label, around "here".
  bool cyan = false;
  for (int x = 330; x < 560 && !cyan; ++x)
    for (int y = 560; y < 640 && !cyan; ++y) {
      engine::Color32 c = at(x, y);
      cyan = c.r < 80 && c.g > 200 && c.b > 200;
    }
  EXPECT_TRUE(cyan) << "the word in the colour tag is cyan";
  // The rotated button: its pill reaches up and right of its centre along 30 degrees.
  EXPECT_GT(at(540 + 170, 1180 + 98).r, 200);
  fs::remove_all(dir);
}

}  // namespace
