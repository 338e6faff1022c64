// Reading the drawn frame back: rectangles in y-up pixels, row order, reuse of the capture texture, and
// requests served at the end of the frame.
#include "engine/render/ScreenCapture.h"

#include "engine/render/Image.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

using ScreenCaptureTest = RenderFixture;

TEST_F(ScreenCaptureTest, ReadsARectangleBottomRowFirstIntoAReusedTexture) {
  Box("Red", {25, 25}, {50, 50})->AddComponent<Image>()->SetColor({1, 0, 0, 1});      // bottom-left
  Box("Green", {175, 175}, {50, 50})->AddComponent<Image>()->SetColor({0, 1, 0, 1});  // top-right
  Frames(1);
  Texture shot;
  // The red box spans 0 to 50 on both axes, so pixel (10, 10) falls in it and (10, 90) on the bare
  // background. Were the rows stored top first, the two would be swapped.
  ASSERT_TRUE(ScreenCapture::ReadPixels({0, 0, 100, 100}, shot));
  EXPECT_EQ(shot.Format(), TextureFormat::RGB24);
  EXPECT_EQ(shot.Width(), 100);
  EXPECT_TRUE(Near(shot.GetPixel(10, 10), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(shot.GetPixel(10, 90), {0, 0, 0, 255}));
  // Only the address is kept, for comparison. The next rectangle has the same size, so the buffer
  // has no need to grow or move.
  const uint8_t* storage = shot.Data().data();
  uint64_t version = shot.Version();
  ASSERT_TRUE(ScreenCapture::ReadPixels({100, 100, 100, 100}, shot));
  EXPECT_EQ(shot.Data().data(), storage) << "the same texture is filled again";
  EXPECT_NE(shot.Version(), version);
  // The capture starts at (100, 100), so its pixel (90, 90) is screen pixel (190, 190), inside the
  // green box that begins at 150.
  EXPECT_TRUE(Near(shot.GetPixel(90, 90), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(shot.GetPixel(10, 10), {0, 0, 0, 255}));

  // In turn: a negative origin, no width, a right edge at 210 and a top edge at 205, both beyond
  // 200.
  for (RectInt bad : {RectInt{-1, 0, 10, 10}, RectInt{0, 0, 0, 10}, RectInt{150, 150, 60, 10}, RectInt{0, 195, 10, 10}})
    EXPECT_FALSE(ScreenCapture::ReadPixels(bad, shot));
}

TEST_F(ScreenCaptureTest, RequestsAreServedAtTheEndOfTheFrameWithWhatWasDrawn) {
  Image* img = Box("Blue", {100, 100}, {200, 200})->AddComponent<Image>();
  img->SetColor({0, 0, 1, 1});
  std::shared_ptr<Texture> got;
  int calls = 0;
  // The callback holds the locals by reference, so it has to run before the test returns; the
  // frame below sees to that.
  ScreenCapture::Request({0, 0, 200, 200}, [&](std::shared_ptr<Texture> _t) {
    got = std::move(_t);
    ++calls;
    img->SetColor({1, 0, 0, 1});  // changes after the capture must not show in it
  });
  Frames(1);
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(got);
  EXPECT_TRUE(Near(got->GetPixel(100, 100), {0, 0, 255, 255}));
  Frames(1);
  EXPECT_EQ(calls, 1) << "a request is served once";

  // The variable still holds the first capture here, so finding it empty afterwards shows that the
  // callback ran and was handed null.
  ScreenCapture::Request({0, 0, 500, 500}, [&](std::shared_ptr<Texture> _t) { got = std::move(_t), ++calls; });
  Frames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(got) << "a rectangle off the screen fails with no texture";
}
