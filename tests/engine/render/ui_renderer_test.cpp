// What the hierarchy walk draws: canvas-group alpha, ignoring parent groups, mask clipping, and which
// objects draw at all and in what order; and that a frame draws only what changed, to the same pixels.
#include "engine/render/UiRenderer.h"

#include <functional>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RectMask.h"
#include "engine/render/Text.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

using UiRendererTest = RenderFixture;

TEST_F(UiRendererTest, CanvasGroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
  GameObject* outer = Box("Outer", {100, 100}, {200, 200});
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // Positions of children count from the centre of the parent. Inner therefore sits at (100, 100),
  // and Quarter, 50 to the left, is centred on x = 50.
  GameObject* inner = Box("Inner", {0, 0}, {200, 200}, outer);
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* quarter = Box("Quarter", {-50, 0}, {50, 50}, inner)->AddComponent<Image>();
  GameObject* free = Box("Free", {50, 0}, {50, 50}, inner);
  CanvasGroup* freeGroup = free->AddComponent<CanvasGroup>();
  freeGroup->SetIgnoreParentGroups(true);
  free->AddComponent<Image>();
  Image* half = Box("Half", {0, 70}, {50, 40}, outer)->AddComponent<Image>();

  Texture f = Frame();
  // A quarter of 255 is 63.75, which rounds to 64.
  EXPECT_TRUE(Near(f.GetPixel(50, 100), {64, 64, 64, 255}));     // 0.5 x 0.5
  EXPECT_TRUE(Near(f.GetPixel(150, 100), {255, 255, 255, 255})); // its own group only
  EXPECT_TRUE(Near(f.GetPixel(100, 170), {128, 128, 128, 255})); // 0.5
  // The walk agrees with CanvasGroup::Of, which input uses.
  EXPECT_FLOAT_EQ(CanvasGroup::Of(quarter->Owner()).Alpha, 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::Of(free).Alpha, 1.f);
  EXPECT_FLOAT_EQ(CanvasGroup::Of(half->Owner()).Alpha, 0.5f);

  freeGroup->SetAlpha(0);  // zero alpha draws nothing, even with opaque children
  outer->GetComponent<CanvasGroup>()->SetEnabled(false);  // a disabled group has no effect
  // Both changes go into one frame because each has a pixel of its own: Free covers (150, 100) and
  // Half covers (100, 170).
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(150, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(100, 170), {255, 255, 255, 255}));
}

TEST_F(UiRendererTest, MasksClipDescendantsToTheIntersectionOfTheirBounds) {
  GameObject* viewport = Box("Viewport", {100, 100}, {100, 100});  // 50..150
  viewport->AddComponent<RectMask>();
  // Spans 10 to 190, wider than the viewport on all four sides, so each edge of the mask has
  // something to cut.
  GameObject* content = Box("Content", {0, 0}, {180, 180}, viewport);
  content->AddComponent<Image>();
  GameObject* inner = Box("Inner", {40, 40}, {60, 60}, viewport);  // 110..170, clipped to 110..150
  inner->AddComponent<RectMask>();
  // Centred on (140, 140) and spanning 40 to 240, it overfills both masks. Its lower left edge
  // comes from the inner mask at 110, its upper right edge from the viewport at 150.
  Image* red = Box("Red", {0, 0}, {200, 200}, inner)->AddComponent<Image>();
  red->SetColor({1, 0, 0, 1});
  Image* outside = Box("Outside", {20, 20}, {30, 30})->AddComponent<Image>();  // not under the mask
  outside->SetColor({0, 1, 0, 1});

  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(60, 60), {255, 255, 255, 255}));
  // Inside Content but five pixels to the left of the viewport, so only the clipping keeps it
  // black.
  EXPECT_TRUE(Near(f.GetPixel(45, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(100, 155), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(120, 120), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(145, 145), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(105, 120), {255, 255, 255, 255}));  // left of the inner mask
  EXPECT_TRUE(Near(f.GetPixel(160, 160), {0, 0, 0, 255}));        // inside the inner mask, outside the outer
  EXPECT_TRUE(Near(f.GetPixel(20, 20), {0, 255, 0, 255}));

  // Without the outer mask, Content shows out to 190 and Red fills the inner mask up to 170. The
  // point (195, 195) still lies within Red's own rectangle, so the black there is the work of the
  // inner mask.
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
  // Active and enabled, but with nothing to show: it is left out of the count of drawn graphics as
  // well as of the picture.
  Image* clear = Box("Clear", {170, 30}, {40, 40})->AddComponent<Image>();
  clear->SetAlpha(0);

  Texture f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {0, 255, 0, 255}));  // the child draws over its parent
  // Back spans 50 to 150 and Front 75 to 125, so here only the parent is seen.
  EXPECT_TRUE(Near(f.GetPixel(60, 60), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(30, 30), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(170, 170), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(170, 30), {0, 0, 0, 255}));
  // Back and Front; the hidden, the disabled and the fully transparent image do not count.
  EXPECT_EQ(UiRenderer::LastGraphicsDrawn(), 2);

  // A root with a higher sorting order draws over later roots; equal orders keep scene order.
  Image* top = Box("Top", {100, 100}, {20, 20})->AddComponent<Image>();
  top->SetColor({0, 0, 1, 1});
  // Late is made after this root and would cover it if their orders were equal, so blue in the
  // middle can only come from the sorting order.
  top->Owner()->AddComponent<Canvas>()->SetSortingOrder(5);
  Image* late = Box("Late", {100, 100}, {40, 40})->AddComponent<Image>();
  late->SetColor({1, 1, 0, 1});
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {0, 0, 255, 255}));
  // Late spans 80 to 120 and Top only 90 to 110, so at x = 115 Late shows, over the green of
  // Front.
  EXPECT_TRUE(Near(f.GetPixel(115, 100), {255, 255, 0, 255}));
  // A negative order puts the root beneath those that have no Canvas, so Late now covers it.
  top->Owner()->GetComponent<Canvas>()->SetSortingOrder(-1);
  f = Frame();
  EXPECT_TRUE(Near(f.GetPixel(100, 100), {255, 255, 0, 255}));
}

// ---- drawing only what changed ----

namespace {

// A picture with detail everywhere (so a missed or misplaced redraw shows) and graphics that overlap,
// blend, rotate, clip and carry text: each case changes one thing, the frame redraws only where it
// changed, and the result must be the frame a whole redraw makes.
class PartialRedraw : public RenderFixture {
 public:
  void SetUp() override {
    RenderFixture::SetUp();
    // The colours change along both axes, so a patch drawn a few pixels off does not match. The
    // alpha runs from 128 to 252 and is nowhere full, so a region painted again without being
    // cleared first would blend twice and show.
    auto gradient = std::make_shared<Texture>(Texture::Create(32, 32, TextureFormat::RGBA32).Value());
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) gradient->SetPixel(x, y, {uint8_t(x * 8), uint8_t(y * 8), uint8_t((x ^ y) * 8), uint8_t(128 + x * 4)});
    gradient->Apply();
    auto sprite = Sprite::FromTexture("Gradient", gradient);
    back = Box("Back", {100, 100}, {200, 200})->AddComponent<Image>();
    back->SetSprite(sprite);
    back->SetColor({0.6f, 0.7f, 0.9f, 1});
    spinner = Box("Spinner", {60, 140}, {70, 40})->AddComponent<Image>();
    spinner->SetSprite(sprite);
    // Turned, the image reaches beyond its upright rectangle, so the area to redraw has to follow
    // the rotated corners.
    spinner->Transform()->SetLocalRotation(20);
    GameObject* viewport = Box("Viewport", {140, 60}, {80, 80});
    viewport->AddComponent<RectMask>();
    group = viewport->AddComponent<CanvasGroup>();
    // Spans 105 to 195 across, while the mask ends at 180, so part of it is clipped from the
    // start.
    inner = Box("Inner", {10, 10}, {90, 50}, viewport)->AddComponent<Image>();
    inner->SetColor({1, 0.2f, 0.2f, 0.7f});
    label = Box("Label", {70, 40}, {120, 40})->AddComponent<Text>();
    label->SetFontSize(24);
    label->SetText("Ab");
    // Gets the first drawing of the new scene out of the way, so that the next frame has only the
    // change under test to redraw.
    Frames(2);
  }
  // The frame drawn after _change, then the same frame drawn whole: they must agree.
  void ExpectSameAsWhole(const char* _what, bool _local = true) {
    // The partial frame has to be taken first, and its pixel count read before the next frame
    // replaces it.
    Texture partial = Frame();
    int64_t redrawn = UiRenderer::LastRedrawnPixels();
    if (_local) {
      EXPECT_GT(redrawn, 0) << _what << ": the change is drawn";
      EXPECT_LT(redrawn, int64_t(W) * H / 2) << _what << ": only where it changed";
    }
    // Asks for a full redraw without touching the scene, which makes the next frame the reference
    // picture.
    Activity::MarkRedrawAll();
    Time::SetTimeScale(0);  // what moves by itself (particles) holds still for the comparison
    Texture whole = Frame();
    // The scale is global, so it is put back at once; frames that follow need time to run again.
    Time::SetTimeScale(1);
    // Makes sure the reference really was drawn whole. Otherwise two partial frames with the same
    // mistake could agree.
    EXPECT_EQ(UiRenderer::LastRedrawnPixels(), int64_t(W) * H) << _what;
    int differing = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (!Near(partial.GetPixel(x, y), whole.GetPixel(x, y), 1)) ++differing;
    EXPECT_EQ(differing, 0) << _what << ": pixels the partial redraw left wrong (it redrew " << redrawn << ")";
  }

  using RenderFixture::Box;
  // Public, because the change functions reach these through a PartialRedraw reference, which
  // protected access from the derived test class would not allow. SetUp assigns them anew, so
  // pointers from before a restart are dead.
  Image *back = nullptr, *spinner = nullptr, *inner = nullptr;
  CanvasGroup* group = nullptr;
  Text* label = nullptr;
};

}  // namespace

TEST_F(PartialRedraw, EachKindOfChangeRedrawsWhereItWasAndIsAndMatchesAWholeRedraw) {
  struct Case {
    const char* What;
    // Takes the fixture as an argument and reads its pointers only when called. The table can thus
    // be built once, although the scene is rebuilt for each case.
    std::function<void(PartialRedraw&)> Change;
    // False drops the limits on how much is redrawn, not the pixel comparison. It is used for
    // changes to sibling order, for switching off, for destroying and for creating.
    bool Local;  // a redraw of part of the screen only
  };
  const Case cases[] = {
      {"a move", [](PartialRedraw& _t) { _t.spinner->Transform()->SetAnchoredPosition({80, 120}); }, true},
      {"a rotation", [](PartialRedraw& _t) { _t.spinner->Transform()->SetLocalRotation(33); }, true},
      {"a scale", [](PartialRedraw& _t) { _t.spinner->Transform()->SetLocalScale({1.4f, 0.8f, 1}); }, true},
      {"a tint", [](PartialRedraw& _t) { _t.spinner->SetColor({0.2f, 1, 0.4f, 0.5f}); }, true},
      {"a group's alpha", [](PartialRedraw& _t) { _t.group->SetAlpha(0.3f); }, true},
      {"a fade to nothing", [](PartialRedraw& _t) { _t.spinner->SetAlpha(0); }, true},
      {"a mask moving", [](PartialRedraw& _t) { _t.group->Transform()->SetAnchoredPosition({150, 70}); }, true},
      {"a text", [](PartialRedraw& _t) { _t.label->SetText("Wide words"); }, true},
      {"a sibling moved to the front", [](PartialRedraw& _t) { _t.back->Owner()->SetAsLastSibling(); }, false},
      {"an object switched off", [](PartialRedraw& _t) { _t.spinner->Owner()->SetActive(false); }, false},
      {"a graphic destroyed", [](PartialRedraw& _t) { GameObject::DestroyImmediate(_t.inner->Owner()); }, false},
      {"a new graphic", [](PartialRedraw& _t) { _t.Box("New", {30, 30}, {20, 20})->AddComponent<Image>(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The framework has already run SetUp once, so the loop tears that scene down and builds a new
    // one. Changes do not pile up from case to case, and the last SetUp is matched by the
    // framework's own TearDown.
    TearDown();
    SetUp();
    c.Change(*this);
    ExpectSameAsWhole(c.What, c.Local);
  }
}

TEST_F(PartialRedraw, AChangeNobodyCanSeeAndNoChangeAtAllDrawNothing) {
  // Read after the frames in SetUp, so that the drawing of the new scene is not counted.
  int64_t drawn = UiRenderer::FramesDrawn();
  Frames(3);
  EXPECT_EQ(UiRenderer::FramesDrawn(), drawn) << "nothing marked: nothing drawn or presented";
  spinner->Transform()->SetAnchoredPosition(spinner->Transform()->AnchoredPosition());
  spinner->SetColor(spinner->GetColor());
  Frames(1);
  EXPECT_EQ(UiRenderer::FramesDrawn(), drawn) << "values written back as they were change nothing";
  GameObject* hidden = Box("Hidden", {20, 20}, {10, 10});
  hidden->SetActive(false);
  Image* unseen = hidden->AddComponent<Image>();
  // Lets anything caused by adding the object and its image pass first; the count is then read
  // afresh, so that only the colour change is measured.
  Frames(1);
  drawn = UiRenderer::FramesDrawn();
  unseen->SetColor({1, 0, 0, 1});
  Frames(1);
  EXPECT_EQ(UiRenderer::FramesDrawn(), drawn) << "a change to an inactive object is marked, and found to show nothing";
}

TEST_F(PartialRedraw, MovingParticlesAreRedrawnWhereverTheyFly) {
  ParticleSystem* sparks = Box("Sparks", {100, 100}, {10, 10})->AddComponent<ParticleSystem>();
  sparks->SetCount(12);
  sparks->SetLifetime(2);
  Frames(1);
  sparks->Play();
  // The particles move between frames, so each frame has to repaint the places they have left. A
  // trail that was missed would stay in the partial picture and be absent from the whole one.
  for (int i = 0; i < 10; ++i) Frames(1);
  // With no particles alive, the comparison below would pass without proving anything.
  EXPECT_GT(sparks->ParticleCount(), 0);
  // How far the particles have spread is not fixed, so the redrawn area is not limited here; only
  // the pixels have to agree.
  ExpectSameAsWhole("particles in flight", false);
}
