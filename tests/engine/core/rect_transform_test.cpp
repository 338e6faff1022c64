/*
 * Checks RectTransform arithmetic against worked numbers: size and position from anchors, world
 * corners under scale and rotation, reparenting and the refresh of cached values, and then lookup
 * by path. Objects without a parent are laid out on the canvas, so world positions are given from
 * its centre. Most results are compared within a small tolerance, because they pass through float
 * arithmetic.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public CoreFixture {};

void ExpectNear(Vector2 _a, Vector2 _b, const char* _what) {
  EXPECT_NEAR(_a.x, _b.x, 1e-3) << _what;
  EXPECT_NEAR(_a.y, _b.y, 1e-3) << _what;
}

TEST_F(RectTransformTest, ChildRectFollowsAnchorsPivotAndSizeDelta) {
  // A 1000 x 2000 parent centred on the canvas.
  GameObject* parent = GameObject::Create("P");
  parent->Transform()->SetSizeDelta({1000, 2000});
  GameObject* child = GameObject::Create("C", parent);
  RectTransform* t = child->Transform();

  struct Case {
    Vector2 AnchorMin, AnchorMax, Pivot, Anchored, SizeDelta;
    // LocalPos is the child's pivot measured from the parent's, which is at its centre. In the
    // top-right case the anchor corner lies at (500, 1000), and adding (-20, -30) gives (480,
    // 970).
    Vector2 Size, LocalPos;
  } cases[] = {
      // point anchor at the centre: size is the size delta
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
      // stretched: parent size plus delta, pivot at the bottom-left corner
      {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-100, -200}, {900, 1800}, {-500, -1000}},
      // anchored to the top-right corner with a top-right pivot
      {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {200, 100}, {480, 970}},
      // horizontal stretch over the bottom band
      {{0, 0}, {1, 0.25f}, {0.5f, 0}, {0, 0}, {0, 0}, {1000, 500}, {0, -1000}},
  };
  for (const Case& c : cases) {
    // All five inputs are set in every round because the child is reused; one left over from the
    // case before would change the result.
    t->SetAnchorMin(c.AnchorMin);
    t->SetAnchorMax(c.AnchorMax);
    t->SetPivot(c.Pivot);
    t->SetAnchoredPosition(c.Anchored);
    t->SetSizeDelta(c.SizeDelta);
    // Size is the parent's size times the anchor span, plus the size delta. The stretched case
    // gives 1000 - 100 = 900 by 2000 - 200 = 1800, the band 1000 by 2000 x 0.25 = 500.
    ExpectNear(t->Size(), c.Size, "size");
    ExpectNear(t->LocalPosition().XY(), c.LocalPos, "local position");
  }
}

TEST_F(RectTransformTest, WorldCornersIncludeRotationAndScale) {
  GameObject* parent = GameObject::Create("P");
  parent->Transform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("C", parent);
  RectTransform* t = child->Transform();
  t->SetSizeDelta({100, 50});
  t->SetAnchoredPosition({10, 0});
  t->SetLocalRotation(90);
  Vector2 corners[4];
  t->GetWorldCorners(corners);
  Vector2 centre = Screen::CanvasSize() * 0.5f;
  // The child's pivot sits at 2 x (10, 0) from the canvas centre; rotated by 90 degrees, its local x axis
  // points up, so the bottom-left corner (-50, -25) lands at (+25, -50) x 2.
  ExpectNear(t->WorldPosition(), centre + Vector2{20, 0}, "pivot");
  ExpectNear(corners[0], centre + Vector2{20 + 50, -100}, "bottom-left");
  // The opposite corner, local (50, 25), turns to (-25, 50) and doubles to (-50, 100).
  ExpectNear(corners[2], centre + Vector2{20 - 50, 100}, "top-right");
  EXPECT_NEAR(t->WorldRotation(), 90, 1e-3);
  // Round trip of a point through world space.
  ExpectNear(t->WorldToLocal(t->LocalToWorld({7, -3})), {7, -3}, "round trip");
  // After the turn the rectangle reaches 50 to each side of the pivot and 100 up and down. A point
  // 90 above is inside only because of the rotation, and one 100 to the right is outside.
  EXPECT_TRUE(t->ContainsScreenPoint(Screen::WorldToScreen(centre + Vector2{20, 90})));
  EXPECT_FALSE(t->ContainsScreenPoint(Screen::WorldToScreen(centre + Vector2{120, 0})));
}

TEST_F(RectTransformTest, ReparentingKeepsLocalValuesOrWorldPlacement) {
  GameObject* a = GameObject::Create("A");
  a->Transform()->SetAnchoredPosition({100, 0});
  GameObject* b = GameObject::Create("B");
  b->Transform()->SetAnchoredPosition({-200, 50});
  // With its own position, scale and rotation, b forces a change of all three local values when
  // the world placement is kept.
  b->Transform()->SetLocalScale({0.5f, 0.5f, 1});
  b->Transform()->SetLocalRotation(30);

  GameObject* keepLocal = GameObject::Create("L", a);
  keepLocal->Transform()->SetAnchoredPosition({10, 10});
  keepLocal->SetParent(b, false);
  ExpectNear(keepLocal->Transform()->AnchoredPosition(), {10, 10}, "local kept");
  EXPECT_EQ(keepLocal->Parent(), b);

  GameObject* keepWorld = GameObject::Create("W", a);
  keepWorld->Transform()->SetAnchoredPosition({10, 10});
  Vector2 before = keepWorld->Transform()->WorldPosition();
  keepWorld->SetParent(b, true);
  ExpectNear(keepWorld->Transform()->WorldPosition(), before, "world kept");
  EXPECT_NEAR(keepWorld->Transform()->WorldRotation(), 0, 1e-3);
  EXPECT_NEAR(keepWorld->Transform()->LossyScale().x, 1, 1e-3);
  // Cancelling b's 30 degrees takes a local rotation of -30, which is reported as 330.
  EXPECT_NEAR(keepWorld->Transform()->LocalEulerZ(), 330, 1e-2) << "Euler angle folded into 0..360";
}

TEST_F(RectTransformTest, ChangingTheParentUpdatesCachedChildren) {
  GameObject* p = GameObject::Create("P");
  p->Transform()->SetSizeDelta({400, 400});
  GameObject* c = GameObject::Create("C", p);
  c->Transform()->Stretch();
  // This read also fills the cache, so the next one shows whether the parent's change reached the
  // child.
  EXPECT_NEAR(c->Transform()->Size().x, 400, 1e-3);
  p->Transform()->SetSizeDelta({800, 400});
  EXPECT_NEAR(c->Transform()->Size().x, 800, 1e-3);
  // The screen is 3840 pixels high and the reference height is 1920; the stretched root must
  // report the latter.
  Screen::Set(2160, 3840, {0, 0, 2160, 3840}, 1920);
  GameObject* root = GameObject::Create("Root");
  root->Transform()->Stretch();
  EXPECT_NEAR(root->Transform()->Size().y, 1920, 1e-3) << "canvas height is the reference height";
}

TEST_F(RectTransformTest, FindByPathAndComponentsInChildren) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", root);
  GameObject* start = GameObject::Create("Start", panel);
  // A search from an object leaves out that object's own name, while SceneManager::Find and Path
  // start at the root's name.
  EXPECT_EQ(root->Find("Panel/Start"), start);
  EXPECT_EQ(root->Find("Panel/Nope"), nullptr);
  EXPECT_EQ(SceneManager::Find("Canvas/Panel/Start"), start);
  EXPECT_EQ(start->Path(), "Canvas/Panel/Start");
  panel->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<RectTransform>(), root->Transform());
  std::vector<RectTransform*> all;
  root->GetComponentsInChildren(all, false);
  // Start is active itself but lies under the inactive Panel, so only the root's own transform is
  // left.
  EXPECT_EQ(all.size(), 1u) << "inactive subtree skipped";
  all.clear();
  root->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 3u);
}

}  // namespace
