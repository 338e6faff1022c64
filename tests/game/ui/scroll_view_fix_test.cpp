/*
 * Compares the engine's scroll view with the fixed one, side by side on one canvas. Both get the
 * same text height and the same scrollbar, and the tests read the size of the bar's handle, which
 * the engine view derives from view height over content height and the fixed view holds at 0.1.
 * Frames are stepped after each change so that layout has run before the size is read.
 */
#include "game/ui/ScrollViewFix.h"

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "engine/ui/Scrollbar.h"

using engine::GameObject;

namespace {

// A 400-unit view over 1200 units of text: the engine alone would size the handle to a third.
std::string View(const std::string& _name, const std::string& _component, bool _withBar) {
  // References between objects are written as full paths from the canvas, so the view's name is
  // built into each one and two views can share a canvas.
  std::string p = "Canvas/" + _name;
  std::string bar = _withBar ? " verticalScrollbar=\"" + p + "/Scrollbar\"" : "";
  // The handle size is written only for the fixed component. The content is pinned to the top edge
  // of the view, so scrolling down raises its anchored y.
  return "<Object name=\"" + _name + "\"><RectTransform sizeDelta=\"400 400\"/><Image/><RectMask/>"
         "<" + _component + " content=\"" + p + "/Content\" horizontal=\"false\"" + bar +
         (_component == "ScrollViewFix" ? " verticalHandleSize=\"0.1\"" : "") + "/>"
         "<Object name=\"Content\"><RectTransform anchorMin=\"0.5 1\" anchorMax=\"0.5 1\" pivot=\"0.5 1\" sizeDelta=\"400 1200\"/></Object>" +
         (_withBar ? "<Object name=\"Scrollbar\"><RectTransform anchorMin=\"1 0\" anchorMax=\"1 1\" pivot=\"1 0.5\" sizeDelta=\"40 0\"/>"
                     "<Image/><Scrollbar handleRect=\"" + p + "/Scrollbar/Area/Handle\"/>"
                     "<Object name=\"Area\"><RectTransform anchorMin=\"0 0\" anchorMax=\"1 1\" sizeDelta=\"0 0\"/>"
                     "<Object name=\"Handle\"><RectTransform anchorMin=\"0 0\" anchorMax=\"1 1\" sizeDelta=\"0 0\"/><Image/></Object>"
                     "</Object></Object>"
                   : "") +
         "</Object>";
}

class ScrollViewFixTest : public ControlFixture {
 protected:
  float HandleSize(const char* _view) {
    return canvas->Find(std::string(_view) + "/Scrollbar")->GetComponent<engine::Scrollbar>()->Size();
  }
  engine::ScrollView* ViewNamed(const char* _view) {
    return canvas->Find(_view)->GetComponent<engine::ScrollView>();
  }
  GameObject* canvas = nullptr;
};

TEST_F(ScrollViewFixTest, TheHandleKeepsItsSizeThroughLayoutScrollingAndContentChanges) {
  canvas = Build(View("Plain", "ScrollView", true) + View("Policy", "ScrollViewFix", true));
  // Read before a single frame has run, so the size must come from creation and not from a later
  // update.
  EXPECT_FLOAT_EQ(HandleSize("Policy"), 0.1f) << "from creation";
  Frames(2);
  // 400 units of view over 1200 of content. The plain view proves that the engine really does
  // resize the handle in this setup.
  EXPECT_NEAR(HandleSize("Plain"), 1 / 3.f, 1e-3) << "what the engine alone makes of it";
  EXPECT_FLOAT_EQ(HandleSize("Policy"), 0.1f) << "after the first layout";

  for (const char* view : {"Plain", "Policy"}) ViewNamed(view)->SetVerticalNormalizedPosition(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(HandleSize("Policy"), 0.1f) << "after scrolling";

  // Shrinking the content to 800 moves the engine's handle to 400 / 800 = 0.5, a change that the
  // fixed view has to ignore.
  for (const char* view : {"Plain", "Policy"}) canvas->Find(std::string(view) + "/Content")->Transform()->SetSizeDelta({400, 800});
  Frames(2);
  EXPECT_NEAR(HandleSize("Plain"), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(HandleSize("Policy"), 0.1f) << "after the content changed";
}

TEST_F(ScrollViewFixTest, AViewWithoutAScrollbarStillScrolls) {
  // Without a bar the view has no handle to hold at a size, and it must work all the same.
  canvas = Build(View("Policy", "ScrollViewFix", false));
  Frames(2);
  ViewNamed("Policy")->SetVerticalNormalizedPosition(0);
  Frames(1);
  // Position 0 is the bottom: the content has moved up by its height less the view's, 1200 - 400 =
  // 800.
  EXPECT_NEAR(canvas->Find("Policy/Content")->Transform()->AnchoredPosition().y, 800.f, 1e-3);
}

}  // namespace
