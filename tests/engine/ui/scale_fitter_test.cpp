/*
 * Checks that ScaleFitter shrinks a fixed-size card through its local scale until it fits its
 * parent, without touching the card's own size. The first test compares parents of different
 * shapes after a frame of layout; the second changes the parent and the limit, then calls ScaleFor
 * directly for the degenerate sizes.
 */
#include "engine/ui/ScaleFitter.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

class ScaleFitterTest : public UiFixture {};

// The scale is the smallest of the width ratio, the height ratio and the largest scale, here 1.
// The margin of 32 counts on both sides, hence 64. In the tight case the width allows 436 / 900 =
// 0.484 and the height 336 / 700 = 0.48, so the height decides.
TEST_F(ScaleFitterTest, ScalesDownToTheParentLessItsMarginAndNeverPastTheLargestScale) {
  struct Case {
    const char* Shape;
    Vector2 Parent;
    float Expected;
  } cases[] = {
      {"room to spare: design size", {1080, 1920}, 1},
      {"a tall phone: bound by the width", {864, 1760}, (864 - 64) / 900.f},
      {"a short band: bound by the height", {1080, 700}, (700 - 64) / 700.f},
      {"both tight: the smaller wins", {500, 400}, (400 - 64) / 700.f},
  };
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* parent = MakeRect("Safe Area", canvas, {c.Parent.x / 2, c.Parent.y / 2}, c.Parent);
    GameObject* card = MakeRect("Card", parent, {c.Parent.x / 2, c.Parent.y / 2}, {900, 700});
    auto* fitter = card->AddComponent<ScaleFitter>();
    fitter->SetMargin({32, 32});
    Frames(1);
    Rect r = WorldRect(card);
    EXPECT_NEAR(card->Transform()->LocalScale().x, c.Expected, 1e-4f) << c.Shape;
    EXPECT_NEAR(r.width / r.height, 900.f / 700.f, 1e-3f) << c.Shape << ": keeps its proportions";
    EXPECT_LE(r.width, c.Parent.x - 64 + 0.01f) << c.Shape;
    EXPECT_NEAR(r.Center().x, c.Parent.x / 2, 0.01f) << c.Shape << ": scales about its pivot";
    // WorldRect includes the scale while Size does not, so the two together show that only the
    // scale changed.
    EXPECT_FLOAT_EQ(card->Transform()->Size().x, 900) << c.Shape << ": its own size stays as authored";
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(ScaleFitterTest, FollowsTheParentAndRefusesNonsense) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeRect("Safe Area", canvas, {540, 960}, {450, 1920});
  auto* fitter = MakeRect("Card", parent, {225, 960}, {900, 700})->AddComponent<ScaleFitter>();
  Frames(1);
  // No margin is set here, so 450 / 900 gives exactly 0.5.
  EXPECT_NEAR(fitter->Transform()->LocalScale().x, 0.5f, 1e-4f);

  parent->Transform()->SetSizeDelta({1800, 1920});
  fitter->SetMaxScale(1.5f);
  Frames(1);
  // The wider parent would allow 1800 / 900 = 2, so the limit of 1.5 is what binds.
  EXPECT_NEAR(fitter->Transform()->LocalScale().y, 1.5f, 1e-4f) << "grows back with its parent, up to the largest scale";

  LogCapture log;
  fitter->SetMaxScale(-1);
  EXPECT_FLOAT_EQ(fitter->MaxScale(), 1.5f);
  EXPECT_TRUE(log.Contains("must be positive"));
  EXPECT_FLOAT_EQ(ScaleFitter::ScaleFor({0, 0}, {100, 100}, {0, 0}, 1), 1) << "no size: nothing to fit";
  EXPECT_FLOAT_EQ(ScaleFitter::ScaleFor({900, 700}, {0, 0}, {0, 0}, 1), 1) << "a parent with no size: no bound";
  // Margins of 40 on both sides need 80 of the 50 available. They are dropped, and the width then
  // binds with 50 / 900 against 50 / 700.
  EXPECT_FLOAT_EQ(ScaleFitter::ScaleFor({900, 700}, {50, 50}, {40, 40}, 1), 50 / 900.f)
      << "no room for the margins: fills the parent edge to edge";
}

}  // namespace
