/*
 * Looks up controls of the script runner's test scene by path and checks what a web page would be
 * told: the full path, whether a tap at the centre would reach the control, what covers it, and
 * its box in canvas pixels. A Letterbox describes how the screen sits in the canvas and shifts and
 * scales that box. Json wraps the same lookup as text for the page. Found and reachable are
 * separate answers, since a control can exist while something else takes its touches.
 */
#include "engine/platform/web/ControlFinder.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/input/InputBlocker.h"
#include "tests/engine/automation/ScriptFixture.h"

using namespace engine;

namespace {

// The script runner's test scene: Next is a 300x120 button centred 500 units above the middle of a
// 1080x1920 screen, so its box is x 390..690, y 400..520 from the top.
class ControlFinderTest : public ScriptFixture {
 protected:
  // Canvas and screen have the same size, so there are no bars and the scale is 1: boxes come out
  // in plain screen units.
  static Letterbox Whole() { return Letterbox::Fit(1080, 1920, 1080, 1920); }
};

TEST_F(ControlFinderTest, APathIsFoundAsTheScriptRunnerFindsItAndReachedAsItsTapWouldBe) {
  LoadScene();
  struct Case {
    const char* Path;
    bool Found;
    const char* FullPath;
    bool Reachable;
    const char* CoveredBy;
  } cases[] = {
      {"Next", true, "Canvas/Next", true, ""},
      // a label that takes no touches is reached through the button that holds it
      {"Next/Caption", true, "Canvas/Next/Caption", true, ""},
      {"/Canvas/Hold", true, "Canvas/Hold", true, ""},
      // the first of three matches, as `until` and `tap` take it
      {"Content/Item", true, "Canvas/List/Content/Item", true, ""},
      // nothing at its centre takes touches
      {"Panel", true, "Canvas/Panel", false, ""},
      {"Hidden", false, "", false, ""},
      {"Nowhere", false, "", false, ""},
      {"Canvas//Next", false, "", false, ""},
  };
  for (const Case& c : cases) {
    std::optional<FoundControl> found = ControlFinder::Find(c.Path, Whole());
    ASSERT_EQ(found.has_value(), c.Found) << c.Path;
    // For a path that is not found the remaining columns have nothing to be compared with.
    if (!found) continue;
    EXPECT_EQ(found->Path, c.FullPath) << c.Path;
    EXPECT_EQ(found->Reachable, c.Reachable) << c.Path;
    EXPECT_EQ(found->CoveredBy, c.CoveredBy) << c.Path;
  }
}

TEST_F(ControlFinderTest, AControlUnderTheClickBlockerIsThereButCoveredByIt) {
  LoadScene();
  InputBlocker* blocker = InputBlocker::Create();
  blocker->SetShown(true);
  Frames(1);
  std::optional<FoundControl> found = ControlFinder::Find("Next", Whole());
  ASSERT_TRUE(found);
  EXPECT_FALSE(found->Reachable);
  EXPECT_NE(found->CoveredBy.find("Click Blocker"), std::string::npos) << found->CoveredBy;
  // Removing the blocker and asking again shows that it alone made Next unreachable, and that the
  // finder does not keep its earlier answer.
  GameObject::DestroyImmediate(blocker->Owner());
  Frames(1);
  found = ControlFinder::Find("Next", Whole());
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->Reachable) << found->CoveredBy;
}

TEST_F(ControlFinderTest, TheBoxIsInCanvasPixelsDownFromTheTopWhereverTheScreenSitsInTheCanvas) {
  LoadScene();
  // The boxes follow from 390, 400, 300, 120. A canvas 2160 wide leaves 1080 spare, half on each
  // side, so x is 390 + 540 = 930. One 2400 tall leaves 480, so y is 400 + 240 = 640. At 540 by
  // 960 the scale is 0.5 and every number halves.
  struct Case {
    const char* Shape;
    Letterbox Fit;
    Rect Box;
  } cases[] = {
      {"the canvas is the screen", Whole(), {390, 400, 300, 120}},
      {"pillar-boxed in a wider canvas", Letterbox::Fit(2160, 1920, 1080, 1920), {930, 400, 300, 120}},
      {"letterboxed in a taller canvas", Letterbox::Fit(1080, 2400, 1080, 1920), {390, 640, 300, 120}},
      {"shown at half the size", Letterbox::Fit(540, 960, 1080, 1920), {195, 200, 150, 60}},
  };
  for (const Case& c : cases) {
    std::optional<FoundControl> found = ControlFinder::Find("Next", c.Fit);
    ASSERT_TRUE(found) << c.Shape;
    EXPECT_NEAR(found->Bounds.x, c.Box.x, 0.01) << c.Shape;
    EXPECT_NEAR(found->Bounds.y, c.Box.y, 0.01) << c.Shape;
    EXPECT_NEAR(found->Bounds.width, c.Box.width, 0.01) << c.Shape;
    EXPECT_NEAR(found->Bounds.height, c.Box.height, 0.01) << c.Shape;
    EXPECT_NEAR(found->Centre.x, c.Box.x + c.Box.width / 2, 0.01) << c.Shape;
    EXPECT_NEAR(found->Centre.y, c.Box.y + c.Box.height / 2, 0.01) << c.Shape;
  }
}

TEST_F(ControlFinderTest, ThePageReadsNullForNothingAndOneObjectForAControl) {
  LoadScene();
  EXPECT_EQ(ControlFinder::Json("Nowhere", Whole()), "null");
  std::string json = ControlFinder::Json("Next", Whole());
  // The centre is the box's corner plus half its size: 390 + 150 = 540 and 400 + 60 = 460. The
  // pieces are matched as text, so the space after each colon counts, but the order of the fields
  // does not.
  for (const char* piece : {"\"path\": \"Canvas/Next\"", "\"x\": 390", "\"y\": 400", "\"width\": 300", "\"height\": 120",
                            "\"centreX\": 540", "\"centreY\": 460", "\"reachable\": true", "\"coveredBy\": \"\""})
    EXPECT_NE(json.find(piece), std::string::npos) << piece << " in " << json;
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.back(), '}');
}

}  // namespace
