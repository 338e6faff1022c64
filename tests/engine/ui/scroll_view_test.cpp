/*
 * Drives a ScrollView with scripted touches and direct calls and checks where its content ends up.
 * Build hangs the content from the view's top, so an anchored y of 0 is the top and larger values
 * scroll towards the bottom. The tests cover the normalized position, dragging, inertia, the
 * elastic and clamped edges and a linked scrollbar. Motion is advanced by Frames, and the expected
 * speeds take 60 frames as one second.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

// Records the drag hooks, the way a paged scroller extends them.
class HookedScrollView : public ScrollView {
 public:
  std::vector<std::string> Hooks;
  void OnBeginDrag(PointerEventData& _e) override {
    // The base runs first, so the scroll view has handled the event by the time the hook is
    // recorded.
    ScrollView::OnBeginDrag(_e);
    Hooks.push_back("begin");
  }
  void OnEndDrag(PointerEventData& _e) override {
    ScrollView::OnEndDrag(_e);
    Hooks.push_back("end");
  }
};

// A 400x400 vertical view centred on the screen over a content _height high, hung from its top.
class ScrollViewTest : public UiFixture {
 protected:
  void Build(float _height) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeBox("Scroll", canvas, {540, 960}, {400, 400});
    GameObject* c = GameObject::Create("Content", o);
    content = c->Transform();
    // Anchor and pivot both lie on the top edge, so the anchored y is directly the distance
    // scrolled, whatever the height.
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({400, _height});
    view = o->AddComponent<HookedScrollView>();
    view->SetContent(content);
    view->SetHorizontal(false);
    // Only the vertical part is kept. The listener is attached before the first frame, so a test
    // that counts reports clears the list first.
    view->OnValueChanged.AddListener([this](Vector2 _p) { reported.push_back(_p.y); });
    Frames(1);
  }
  float ContentY() { return content->AnchoredPosition().y; }

  RectTransform* content = nullptr;
  HookedScrollView* view = nullptr;
  std::vector<float> reported;
};

TEST_F(ScrollViewTest, NormalizedPositionReadsAndWritesTheContentPlace) {
  Build(1200);
  EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1) << "top edges together: the top";
  EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0) << "nothing hidden sideways";
  struct Case {
    // The hidden length is 1200 - 400 = 800 and position 1 is the top, so y is (1 - Set) * 800:
    // 0.25 gives 600.
    float Set, ContentY;
  } cases[] = {{0, 800}, {0.5f, 400}, {1, 0}, {0.25f, 600}};
  for (const Case& c : cases) {
    view->SetVerticalNormalizedPosition(c.Set);
    EXPECT_NEAR(ContentY(), c.ContentY, 1e-3) << c.Set;
    EXPECT_NEAR(view->VerticalNormalizedPosition(), c.Set, 1e-5);
  }
  // The loop moved the content four times without running a frame, yet the next frame reports
  // once, with the last place only.
  reported.clear();
  Frames(1);
  ASSERT_EQ(reported.size(), 1u) << "the frame reports the move once";
  EXPECT_NEAR(reported[0], 0.25f, 1e-5);
  Frames(2);
  EXPECT_EQ(reported.size(), 1u) << "and nothing while it rests";
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerAndCallsTheHooks) {
  Build(5000);
  // Inertia off, so that the resting place depends on the finger alone.
  view->SetInertia(false);
  Drag({540, 900}, {0, 200}, 10);
  // The drag begins once the finger has gone 20 of its 200: the content follows the rest.
  EXPECT_NEAR(ContentY(), 180, 1e-3);
  EXPECT_EQ(view->Hooks, (std::vector<std::string>{"begin", "end"}));
  Frames(10);
  EXPECT_NEAR(ContentY(), 180, 1e-3) << "without inertia it stops where the finger left it";
}

TEST_F(ScrollViewTest, InertiaGlidesOnAndSlowsByTheDecelerationRate) {
  // The content is tall enough that neither the drag nor the glide gets near the bottom edge,
  // which would change the speed.
  Build(20000);
  Drag({540, 800}, {0, 300}, 10);  // 30 units a frame: 1800 units a second
  float v0 = view->Velocity().y;
  EXPECT_GT(v0, 1000);
  float before = ContentY();
  Frames(60);
  EXPECT_GT(ContentY(), before + 100) << "it glides on after the release";
  // The rate is the share of the speed left after one second, so the ratio over 60 frames is the
  // rate itself.
  EXPECT_NEAR(view->Velocity().y / v0, view->DecelerationRate(), 0.01) << "one second later";

  // A touch stops the glide where it is.
  Press({540, 960});
  float held = ContentY();
  Frames(5);
  EXPECT_EQ(ContentY(), held);
  EXPECT_EQ(view->Velocity(), Vector2(0, 0));
  Release({540, 960});

  // A speed set by code would carry the content on in the next frames; StopMovement has to clear
  // it before they run.
  view->SetVelocity({0, 500});
  view->StopMovement();
  Frames(2);
  EXPECT_EQ(ContentY(), held);
}

TEST_F(ScrollViewTest, ElasticEdgesGiveWayReluctantlyAndSpringBack) {
  Build(1200);
  // At the top already; pull the content down by 300 more.
  Press({540, 1100});
  // Ten steps of 30 down to y = 800. The first starts the drag, and the other nine would move the
  // content 270 if the edge did not resist.
  for (int i = 1; i <= 10; ++i) MoveTo({540, 1100 - 30.f * float(i)});
  float stretched = ContentY();
  EXPECT_LT(stretched, -50) << "the content follows past the edge";
  EXPECT_GT(stretched, -270) << "but less than the finger went";
  Release({540, 800});

  std::vector<float> path;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    path.push_back(ContentY());
  }
  EXPECT_NEAR(path.back(), 0, 1e-3) << "back at the edge within a second";
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-5);
  EXPECT_EQ(view->Velocity(), Vector2(0, 0));
  // The path climbs from a negative y to 0, so a step downwards would mean that it had swung past
  // the edge and come back.
  for (size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i], path[i - 1]) << "springs back without overshoot";
}

TEST_F(ScrollViewTest, AtFixedStepsTheSameDragGivesTheSameMotion) {
  // Each run builds a new canvas and destroys it at the end, so the second starts from the same
  // state. Build points view and content at the new objects.
  auto run = [this] {
    Build(3000);
    Drag({540, 800}, {0, 250}, 7);
    std::vector<float> path;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      path.push_back(ContentY());
    }
    GameObject::DestroyImmediate(view->Owner()->Parent());
    return path;
  };
  std::vector<float> first = run();
  // The floats are compared exactly, with no tolerance, so anything that depends on real time
  // would show up here.
  EXPECT_EQ(first, run());
}

TEST_F(ScrollViewTest, ClampedMovementStopsAtTheEdges) {
  Build(1200);
  view->SetMovement(MovementType::Clamped);
  // The content is at the top already, so pulling down must leave it at 0.
  Drag({540, 1100}, {0, -300}, 10);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  // The finger goes 2000 up while only 800 is hidden, so both the drag and the glide after it
  // press against the bottom edge.
  Drag({540, 800}, {0, 2000}, 10);
  Frames(30);
  EXPECT_FLOAT_EQ(ContentY(), 800) << "the bottom edge holds even while gliding";
}

TEST_F(ScrollViewTest, AScrollbarShowsThePositionAndScrollsTheView) {
  Build(1200);
  GameObject* canvas = view->Owner()->Parent();
  // The bar is as tall as the view and centred at y = 960, so it spans 760 to 1160; the handle's
  // top is checked against that 1160.
  GameObject* barObject = MakeBox("Scrollbar", canvas, {760, 960}, {20, 400});
  GameObject* area = GameObject::Create("Sliding Area", barObject);
  area->Transform()->Stretch();
  GameObject* handle = GameObject::Create("Handle", area);
  handle->Transform()->Stretch();
  handle->AddComponent<Graphic>();
  auto* bar = barObject->AddComponent<Scrollbar>();
  bar->SetHandleRect(handle->Transform());
  view->SetVerticalScrollbar(bar);
  Frames(1);
  // The handle shows the visible share of the content, here one third.
  EXPECT_NEAR(bar->Size(), 400.f / 1200.f, 1e-5);
  EXPECT_FLOAT_EQ(bar->Value(), 1);
  EXPECT_NEAR(WorldRect(handle).YMax(), 1160, 0.01) << "the handle sits at the top";

  view->SetVerticalNormalizedPosition(0.5f);
  Frames(1);
  EXPECT_NEAR(bar->Value(), 0.5f, 1e-5);

  // Grab the handle and pull it down to the bottom of the bar.
  Vector2 grab = CenterOf(handle);
  Press(grab);
  // The handle can travel only 400 - 133 = 267 units, so a pull of 1000 goes well past the end and
  // the value stops at 0. The view must follow, which tests the link in the other direction.
  MoveTo(grab + Vector2{0, -1000});
  Release(grab + Vector2{0, -1000});
  EXPECT_FLOAT_EQ(bar->Value(), 0);
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 0, 1e-5);
}

}  // namespace
