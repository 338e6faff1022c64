/*
 * Checks the sizes AspectRatioFitter gives a rectangle, measured after the layout phase that
 * UiFixture installs. Each test builds a canvas, a parent and a fitted child, sets a mode and
 * ratio, lets a frame or a forced update run the layout, then compares the result with numbers
 * worked out by hand. Sizes are read in world space through WorldRect or from the transform
 * itself. Setters alone are not expected to move anything, so a layout pass has to come between a
 * change and its check.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {

class AspectRatioFitterTest : public UiFixture {};

// The ratio is width over height. WidthControlsHeight at 4 turns 200x100 into 200x50, while
// HeightControlsWidth at 0.5 keeps the 100 and makes the width 50. The envelope cases take the
// larger of the two candidate sizes: ratio 4 over a 1000x500 parent needs 2000x500, since 1000x250
// would leave part of it bare.
TEST_F(AspectRatioFitterTest, EachModeSizesTheRectangleFromItselfOrItsParent) {
  struct Case {
    AspectMode Mode;
    float Ratio;
    Vector2 Expected;
  } cases[] = {
      {AspectMode::None, 2, {200, 100}},
      {AspectMode::WidthControlsHeight, 4, {200, 50}},
      {AspectMode::HeightControlsWidth, 0.5f, {50, 100}},
      {AspectMode::FitInParent, 1, {500, 500}},      // the 1000x500 parent is wider: bound by its height
      {AspectMode::FitInParent, 4, {1000, 250}},     // a wider ratio: bound by the width
      {AspectMode::EnvelopeParent, 1, {1000, 1000}},
      {AspectMode::EnvelopeParent, 4, {2000, 500}},
  };
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* parent = MakeRect("Parent", canvas, {540, 960}, {1000, 500});
    // The child's centre lies at (500, 250) inside the 1000x500 parent, which is world (540, 960),
    // so the centre checks hold in the modes that leave the position alone as well.
    GameObject* child = MakeRect("Child", parent, {500, 250}, {200, 100});
    auto* fitter = child->AddComponent<AspectRatioFitter>();
    fitter->SetMode(c.Mode);
    fitter->SetAspectRatio(c.Ratio);
    Frames(1);
    Rect r = WorldRect(child);
    EXPECT_NEAR(r.width, c.Expected.x, 0.01f) << EnumNames<AspectMode>::Names[int(c.Mode)] << " " << c.Ratio;
    EXPECT_NEAR(r.height, c.Expected.y, 0.01f) << EnumNames<AspectMode>::Names[int(c.Mode)] << " " << c.Ratio;
    EXPECT_NEAR(r.Center().x, 540, 0.01f) << "stays centred on the parent";
    EXPECT_NEAR(r.Center().y, 960, 0.01f);
    // Each case builds its own canvas, so the old one goes at once and leaves nothing behind for
    // the next case.
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(AspectRatioFitterTest, FollowsTheParentAndTheRatioAndRefusesNonsense) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeRect("Parent", canvas, {540, 960}, {1000, 500});
  auto* fitter = MakeRect("Photo", parent, {500, 250}, {10, 10})->AddComponent<AspectRatioFitter>();
  fitter->SetMode(AspectMode::FitInParent);
  fitter->SetAspectRatio(0.5f);
  Frames(1);
  // At ratio 0.5 the parent's height of 500 is the tighter bound, giving 250x500. Once the parent
  // is 1000x1000 the same rule gives 500x1000.
  EXPECT_NEAR(fitter->Transform()->Size().x, 250, 0.01f);

  parent->Transform()->SetSizeDelta({1000, 1000});
  Frames(1);
  EXPECT_NEAR(fitter->Transform()->Size().x, 500, 0.01f) << "the frame's layout notices the parent grew";

  LogCapture log;
  fitter->SetAspectRatio(0);
  // A refused ratio must leave the last good one in force, here 0.5, and report itself in the log.
  EXPECT_FLOAT_EQ(fitter->AspectRatio(), 0.5f);
  EXPECT_TRUE(log.Contains("must be positive"));

  fitter->SetAspectRatio(2);
  Layout::ForceUpdateAll();
  // No frame runs between the setter and this check, so the new height can only come from
  // ForceUpdateAll: 1000 wide at ratio 2 is 500 high.
  EXPECT_NEAR(fitter->Transform()->Size().y, 500, 0.01f) << "a forced update applies at once";
}

TEST_F(AspectRatioFitterTest, RatioFromSpriteFollowsTheImagesSpriteAndFallsBackWithoutOne) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeRect("Parent", canvas, {540, 960}, {1000, 500});
  GameObject* picture = MakeRect("Picture", parent, {500, 250}, {10, 10});
  auto* image = picture->AddComponent<Image>();
  auto* fitter = picture->AddComponent<AspectRatioFitter>();
  fitter->SetMode(AspectMode::EnvelopeParent);
  fitter->SetAspectRatio(4);
  // The ratio of 4 set above stays as the fallback: with no sprite, covering 1000x500 at 4 needs a
  // width of 2000.
  fitter->SetRatioFromSprite(true);
  Frames(1);
  EXPECT_NEAR(WorldRect(picture).width, 2000, 0.01f) << "no sprite yet: the authored ratio";

  // A 504x896 sprite has a ratio of 0.5625. Covering a 1000x500 parent then takes the full width
  // of 1000 and a height of about 1777.8.
  image->SetSprite(std::make_shared<Sprite>("Tall", nullptr, Rect{0, 0, 504, 896}, Vector2{252, 448}));
  Frames(1);
  EXPECT_NEAR(WorldRect(picture).width, 1000, 0.01f) << "a sprite put on later is noticed without a moved rectangle";
  EXPECT_NEAR(WorldRect(picture).height, 1000 * 896.f / 504.f, 0.05f) << "covers the parent at the sprite's shape";

  image->SetSprite(std::make_shared<Sprite>("Wide", nullptr, Rect{0, 0, 640, 440}, Vector2{320, 220}));
  fitter->SetMode(AspectMode::FitInParent);
  Frames(1);
  // 640 over 440 is about 1.45, narrower than the parent's 2, so the height of 500 binds and the
  // width comes to about 727.
  EXPECT_NEAR(WorldRect(picture).width / WorldRect(picture).height, 640.f / 440.f, 1e-3f);
  EXPECT_NEAR(WorldRect(picture).height, 500, 0.01f) << "fits inside the parent, bound by its height";
  GameObject::DestroyImmediate(canvas);
}

TEST_F(AspectRatioFitterTest, FitInAnchorsKeepsTheShapeInsideItsOwnShareOfTheParent) {
  struct Case {
    const char* What;
    Vector2 AnchorMin, AnchorMax, Pivot;
    Rect Expected;  // world, the parent's lower-left at (40, 10)
  } cases[] = {
      // The span is 800 x 300 at (140, 160): bound by its height, centred across it.
      {"a wide span", {0.1f, 0.3f}, {0.9f, 0.9f}, {0.5f, 0.5f}, {40 + 100 + 400 - 225, 10 + 150, 450, 300}},
      // The span is 200 x 400 at (440, 60): bound by its width, centred up and down, any pivot.
      {"a tall span, corner pivot", {0.4f, 0.1f}, {0.6f, 0.9f}, {1, 1}, {40 + 400, 10 + 50 + 200 - 66.667f, 200, 133.333f}},
  };
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* parent = MakeRect("Parent", canvas, {540, 260}, {1000, 500});
    GameObject* child = GameObject::Create("Looks", parent);
    child->Transform()->SetAnchorMin(c.AnchorMin);
    child->Transform()->SetAnchorMax(c.AnchorMax);
    child->Transform()->SetPivot(c.Pivot);
    // The offset of 30 appears in neither expected rectangle: in this mode the fitter decides the
    // position as well as the size, so an authored offset must not shift the result.
    child->Transform()->SetAnchoredPosition({30, 30});
    auto* fitter = child->AddComponent<AspectRatioFitter>();
    fitter->SetMode(AspectMode::FitInAnchors);
    // At 1.5 the 800x300 span holds 450x300, and its centre at x = 540 puts the left edge at 315.
    // The 200x400 span holds 200x133.3, centred at y = 260, so the bottom lies near 193.3.
    fitter->SetAspectRatio(1.5f);
    Frames(1);
    Rect r = WorldRect(child);
    EXPECT_NEAR(r.x, c.Expected.x, 0.01f) << c.What;
    EXPECT_NEAR(r.y, c.Expected.y, 0.01f) << c.What;
    EXPECT_NEAR(r.width, c.Expected.width, 0.01f) << c.What;
    EXPECT_NEAR(r.height, c.Expected.height, 0.01f) << c.What;
    EXPECT_EQ(child->Transform()->AnchorMin(), c.AnchorMin) << c.What << ": the anchors stay as authored";
    GameObject::DestroyImmediate(canvas);
  }
}

}  // namespace
