/*
 * Asks the raycaster directly which object lies under a screen point, with no pointer events fed
 * and no frame run in between. Scenes are built from the fixture's boxes, and results are compared
 * by object name. A change to a flag, group or mask therefore has to count at the very next
 * raycast. The canvases fill the screen but carry no graphic, so they are not hit themselves.
 */
#include "engine/input/Raycaster.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RectMask.h"

using namespace engine;

namespace {

class RaycasterTest : public InputFixture {
 protected:
  // Turns a miss into the word "nothing", so hits and misses can be compared alike. The hit is
  // tested before its Object is read.
  std::string HitAt(Vector2 _p) {
    RaycastHit h = Raycaster::Raycast(_p);
    return h ? h.Object->Name() : "nothing";
  }
};

TEST_F(RaycasterTest, FrontMostTargetWinsAcrossSiblingsChildrenAndCanvases) {
  // The overlay canvas comes first in the scene but sorts above the game canvas.
  GameObject* overlay = MakeCanvas("Overlay", 10);
  GameObject* game = MakeCanvas("Game", 0);
  // On screen Back spans 100 to 500 on both axes and Front 200 to 600. Child's centre is measured
  // from Front's lower-left, (200 + 100, 200 + 100) = (300, 300), so it spans 250 to 350.
  MakeBox("Back", game, {300, 300}, {400, 400});
  GameObject* front = MakeBox("Front", game, {400, 400}, {400, 400});
  MakeBox("Child", front, {100, 100}, {100, 100});  // lower-left quarter of Front
  MakeBox("Top", overlay, {900, 1700}, {200, 200});
  MakeBox("Under Top", game, {900, 1700}, {300, 300});

  struct Case {
    Vector2 Point;
    const char* Expected;
  } cases[] = {
      {{150, 150}, "Back"},         // only Back covers it
      {{450, 450}, "Front"},        // Front is the later sibling
      {{300, 300}, "Child"},        // a child draws over its parent
      {{900, 1700}, "Top"},         // the higher canvas wins though it is first in the scene
      {{1020, 1830}, "Under Top"},  // outside Top, inside the box under it
      {{1000, 100}, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.Point), c.Expected) << c.Point.x << "," << c.Point.y;

  std::vector<RaycastHit> all;
  // All three game boxes cover this point, and the list has to run from front to back.
  Raycaster::RaycastAll({300, 300}, all);
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(h.Object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Child", "Front", "Back"}));
}

TEST_F(RaycasterTest, TouchesPassThroughWhatCannotBeHit) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBox("Behind", canvas, {500, 500}, {600, 600});
  GameObject* front = MakeBox("Front", canvas, {500, 500}, {200, 200});
  ASSERT_EQ(HitAt({500, 500}), "Front");

  // Each case must undo itself completely, because the next one starts from the same Front; the
  // second check below catches a change left behind.
  struct Case {
    const char* Name;
    std::function<void(bool)> Apply;  // true: make Front unhittable; false: undo
  } cases[] = {
      {"raycast target off", [&](bool _on) { front->GetComponent<Graphic>()->SetRaycastTarget(!_on); }},
      {"graphic disabled", [&](bool _on) { front->GetComponent<Graphic>()->SetEnabled(!_on); }},
      {"object inactive", [&](bool _on) { front->SetActive(!_on); }},
      {"group blocks raycasts off",
       [&](bool _on) {
         // The first call adds the group and the undo finds it again, so Front does not collect a
         // second one.
         auto* g = front->GetComponent<CanvasGroup>() ? front->GetComponent<CanvasGroup>() : front->AddComponent<CanvasGroup>();
         g->SetBlocksRaycasts(!_on);
       }},
  };
  for (const Case& c : cases) {
    c.Apply(true);
    EXPECT_EQ(HitAt({500, 500}), "Behind") << c.Name;
    c.Apply(false);
    EXPECT_EQ(HitAt({500, 500}), "Front") << c.Name << " undone";
  }
}

TEST_F(RaycasterTest, CanvasGroupsCombineAndIgnoreParentGroupsRestoresBlocking) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBox("Behind", canvas, {500, 500}, {800, 800});
  GameObject* panel = MakeBox("Panel", canvas, {500, 500}, {600, 600});
  // Keeps the panel itself out of the results, so a hit on it cannot be mistaken for one on its
  // subtree.
  panel->GetComponent<Graphic>()->SetRaycastTarget(false);
  GameObject* item = MakeBox("Item", panel, {300, 300}, {200, 200});
  auto* panelGroup = panel->AddComponent<CanvasGroup>();

  panelGroup->SetBlocksRaycasts(false);
  EXPECT_EQ(HitAt({500, 500}), "Behind") << "a parent group switches its whole subtree off";
  // The item's own group still blocks raycasts, which takes effect once it stops heeding the
  // panel's group.
  auto* itemGroup = item->AddComponent<CanvasGroup>();
  itemGroup->SetIgnoreParentGroups(true);
  EXPECT_EQ(HitAt({500, 500}), "Item") << "a group that ignores its parents is on its own";

  // Blocking is restored and the item heeds its parent again, so what is left to test is the
  // panel's interactable flag. Switching that off must not let the touch through to Behind.
  panelGroup->SetBlocksRaycasts(true);
  itemGroup->SetIgnoreParentGroups(false);
  panelGroup->SetInteractable(false);
  EXPECT_EQ(HitAt({500, 500}), "Item") << "interactable off still takes the touch";
}

TEST_F(RaycasterTest, MasksClipTheirSubtree) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBox("Behind", canvas, {500, 500}, {900, 900});
  GameObject* viewport = MakeBox("Viewport", canvas, {500, 500}, {200, 200});
  viewport->GetComponent<Graphic>()->SetRaycastTarget(false);
  viewport->AddComponent<RectMask>();
  // Content sticks far out of the viewport to the right.
  GameObject* content = MakeBox("Content", viewport, {300, 100}, {600, 200});

  // The viewport spans 400 to 600 on both axes. Content's centre is at (400 + 300, 400 + 100) =
  // (700, 500), so it spans x from 400 to 1000 and its rectangle covers both tested points.
  EXPECT_EQ(HitAt({500, 500}), "Content") << "inside the mask";
  EXPECT_EQ(HitAt({750, 500}), "Behind") << "the part of the content outside the mask is not there";
  // With the mask off the same point reaches Content, which shows that the mask alone was hiding
  // it.
  viewport->GetComponent<RectMask>()->SetEnabled(false);
  EXPECT_EQ(HitAt({750, 500}), "Content");
  (void)content;
}

}  // namespace
