// What the hierarchy walk draws: canvas-group alpha, ignoring parent groups, mask clipping, and which
// objects draw at all and in what order.
#include "engine/render/UiRenderer.h"

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

using UiRendererTest = RenderFixture;

TEST_F(UiRendererTest, CanvasGroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
  GameObject* outer = Box("Outer", {100, 100}, {200, 200});
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = Box("Inner", {0, 0}, {200, 200}, outer);
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* quarter = Box("Quarter", {-50, 0}, {50, 50}, inner)->AddComponent<Image>();
  GameObject* free = Box("Free", {50, 0}, {50, 50}, inner);
  CanvasGroup* freeGroup = free->AddComponent<CanvasGroup>();
  freeGroup->SetIgnoreParentGroups(true);
  free->AddComponent<Image>();
  Image* half = Box("Half", {0, 70}, {50, 40}, outer)->AddComponent<Image>();

  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(50, 100), {64, 64, 64, 255}));     // 0.5 x 0.5
  EXPECT_TRUE(Near(f.GetPixel(150, 100), {255, 255, 255, 255})); // its own group only
  EXPECT_TRUE(Near(f.GetPixel(100, 170), {128, 128, 128, 255})); // 0.5
  // The walk agrees with CanvasGroup::Of, which input uses.
  EXPECT_FLOAT_EQ(CanvasGroup::Of(quarter->Owner()).Alpha, 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::Of(free).Alpha, 1.f);
  EXPECT_FLOAT_EQ(CanvasGroup::Of(half->Owner()).Alpha, 0.5f);

  freeGroup->SetAlpha(0);  // zero alpha draws nothing, even with opaque children
  outer->GetComponent<CanvasGroup>()->SetEnabled(false);  // a disabled group has no effect
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(150, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(100, 170), {255, 255, 255, 255}));
}

TEST_F(UiRendererTest, MasksClipDescendantsToTheIntersectionOfTheirBounds) {
  GameObject* viewport = Box("Viewport", {100, 100}, {100, 100});  // 50..150
  viewport->AddComponent<RectMask>();
  GameObject* content = Box("Content", {0, 0}, {180, 180}, viewport);
  content->AddComponent<Image>();
  GameObject* inner = Box("Inner", {40, 40}, {60, 60}, viewport);  // 110..170, clipped to 110..150
  inner->AddComponent<RectMask>();
  Image* red = Box("Red", {0, 0}, {200, 200}, inner)->AddComponent<Image>();
  red->SetColor({1, 0, 0, 1});
  Image* outside = Box("Outside", {20, 20}, {30, 30})->AddComponent<Image>();  // not under the mask
  outside->SetColor({0, 1, 0, 1});

  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(60, 60), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(f.GetPixel(45, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(100, 155), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(120, 120), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(145, 145), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(105, 120), {255, 255, 255, 255}));  // left of the inner mask
  EXPECT_TRUE(Near(f.GetPixel(160, 160), {0, 0, 0, 255}));        // inside the inner mask, outside the outer
  EXPECT_TRUE(Near(f.GetPixel(20, 20), {0, 255, 0, 255}));

  viewport->GetComponent<RectMask>()->SetEnabled(false);
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(45, 100), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(f.GetPixel(160, 160), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(195, 195), {0, 0, 0, 255})) << "the inner mask still clips";
}

TEST_F(UiRendererTest, OnlyActiveEnabledVisibleGraphicsDrawInHierarchyOrder) {
  Image* back = Box("Back", {100, 100}, {100, 100})->AddComponent<Image>();
  back->SetColor({1, 0, 0, 1});
  Image* front = Box("Front", {0, 0}, {50, 50}, back->Owner())->AddComponent<Image>();
  front->SetColor({0, 1, 0, 1});
  GameObject* hiddenRoot = Box("Hidden", {30, 30}, {40, 40});
  hiddenRoot->AddComponent<Image>();
  hiddenRoot->SetActive(false);
  Image* disabled = Box("Disabled", {170, 170}, {40, 40})->AddComponent<Image>();
  disabled->SetEnabled(false);
  Image* clear = Box("Clear", {170, 30}, {40, 40})->AddComponent<Image>();
  clear->SetAlpha(0);

  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {0, 255, 0, 255}));  // the child draws over its parent
  EXPECT_TRUE(Near(f.GetPixel(60, 60), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(30, 30), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(170, 170), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(170, 30), {0, 0, 0, 255}));
  EXPECT_EQ(UiRenderer::LastGraphicsDrawn(), 2);

  // A root with a higher sorting order draws over later roots; equal orders keep scene order.
  Image* top = Box("Top", {100, 100}, {20, 20})->AddComponent<Image>();
  top->SetColor({0, 0, 1, 1});
  top->Owner()->AddComponent<Canvas>()->SetSortingOrder(5);
  Image* late = Box("Late", {100, 100}, {40, 40})->AddComponent<Image>();
  late->SetColor({1, 1, 0, 1});
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(f.GetPixel(115, 100), {255, 255, 0, 255}));
  top->Owner()->GetComponent<Canvas>()->SetSortingOrder(-1);
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {255, 255, 0, 255}));
}
