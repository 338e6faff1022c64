#include "engine/ui/AspectRatioFitter.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

class AspectRatioFitterTest : public UiFixture {};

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
  EXPECT_NEAR(fitter->Transform()->Size().x, 250, 0.01f);

  parent->Transform()->SetSizeDelta({1000, 1000});
  Frames(1);
  EXPECT_NEAR(fitter->Transform()->Size().x, 500, 0.01f) << "the frame's layout notices the parent grew";

  LogCapture log;
  fitter->SetAspectRatio(0);
  EXPECT_FLOAT_EQ(fitter->AspectRatio(), 0.5f);
  EXPECT_TRUE(log.Contains("must be positive"));

  fitter->SetAspectRatio(2);
  Layout::ForceUpdateAll();
  EXPECT_NEAR(fitter->Transform()->Size().y, 500, 0.01f) << "a forced update applies at once";
}

}  // namespace
