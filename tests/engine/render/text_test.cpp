// The label on a headless screen: tag colours reach the pixels, links are found by screen point, inline
// sprites stand in the line, and the label texture is rendered again only when something shown changes.
#include "engine/render/Text.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TtfMeasurer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class TextTest : public RenderFixture {
 protected:
  Text* Label(const std::string& _text, Vector2 _centre = {100, 100}, Vector2 _size = {200, 60}) {
    Text* t = Box("Label", _centre, _size)->AddComponent<Text>();
    t->SetFontSize(40);
    t->SetWrapping(false);
    t->SetText(_text);
    return t;
  }
  // Pixels inside a run's box (layout space of a label whose rectangle is at _origin, top-left) that pass _test.
  template <class F>
  int Count(const Texture& _f, const PlacedRun& _run, Vector2 _topLeft, F _test) {
    int n = 0;
    for (int x = int(_topLeft.x + _run.X); x < int(_topLeft.x + _run.X + _run.Width); ++x)
      for (int y = int(_topLeft.y - _run.Baseline); y < int(_topLeft.y - _run.Top); ++y)
        if (x >= 0 && x < W && y >= 0 && y < H && _test(_f.GetPixel(x, y))) ++n;
    return n;
  }
};

bool Reddish(Color32 _c) { return _c.r > 150 && _c.g < 60 && _c.b < 60; }
bool Whitish(Color32 _c) { return _c.r > 150 && _c.g > 150 && _c.b > 150; }

}  // namespace

TEST_F(TextTest, ColourTagsTintTheirRunAndTheRestKeepsTheLabelColour) {
  Text* t = Label("<color=#FF0000>HH</color>HH");
  Texture f = Frame();
  const TextLayout& l = t->Layout();
  ASSERT_EQ(l.Runs.size(), 2u);
  Vector2 topLeft{0, 130};  // the rectangle spans x 0..200 and y 70..130
  EXPECT_GT(Count(f, l.Runs[0], topLeft, Reddish), 80);
  EXPECT_EQ(Count(f, l.Runs[0], topLeft, Whitish), 0);
  EXPECT_GT(Count(f, l.Runs[1], topLeft, Whitish), 80);
  EXPECT_EQ(Count(f, l.Runs[1], topLeft, Reddish), 0);
  // Glyph edges are blended, not fringed: partly covered pixels of the red run are darker red, never
  // another hue.
  int fringe = 0;
  for (int x = 0; x < W; ++x)
    for (int y = 70; y < 130; ++y) {
      Color32 c = f.GetPixel(x, y);
      if (x < int(l.Runs[1].X) && (c.g > 40 || c.b > 40)) ++fringe;
    }
  EXPECT_EQ(fringe, 0);
}

TEST_F(TextTest, FindLinkReturnsTheIdUnderAScreenPoint) {
  Text* t = Label("Read <link=\"privacy\">policy</link> or <link=terms>terms</link>", {100, 100}, {200, 60});
  t->SetFontSize(20);
  t->SetAlignment(TextAlign::Center);
  const TextLayout& l = t->Layout();
  ASSERT_EQ(l.Links.size(), 2u);
  auto centreOf = [&](const LinkBox& _b) { return Vector2{_b.Box.Center().x, 130 - _b.Box.Center().y}; };
  EXPECT_EQ(t->FindLink(centreOf(l.Links[0])), "privacy");
  EXPECT_EQ(t->FindLink(centreOf(l.Links[1])), "terms");
  EXPECT_EQ(t->FindLink({l.Lines[0].X + 2, 130 - l.Lines[0].Baseline + 4}), "") << "over \"Read\"";
  EXPECT_EQ(t->FindLink({100, 20}), "") << "far below the label";
  // Moving and rotating the label moves its links with it.
  t->Transform()->SetLocalRotation(180);
  Vector2 c = centreOf(l.Links[0]);
  EXPECT_EQ(t->FindLink({200 - c.x, 200 - c.y}), "privacy");
}

TEST_F(TextTest, InlineSpritesAreDrawnInTheLineAtTheLineHeight) {
  auto green = std::make_shared<Texture>(Texture::Create(8, 8, TextureFormat::RGB24).Value());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) green->SetPixel(x, y, {0, 255, 0, 255});
  green->Apply();
  Text* t = Label("50<sprite index=0><sprite index=7>");
  t->SetSprites({Sprite::FromTexture("Coin", green)});
  Texture f = Frame();
  const TextLayout& l = t->Layout();
  const PlacedRun* sprite = nullptr;
  for (const PlacedRun& r : l.Runs)
    if (r.IsSprite && r.SpriteIndex == 0) sprite = &r;
  ASSERT_TRUE(sprite);
  TextStyle style;
  style.Size = 40;
  FontMetrics fm = TtfMeasurer("").Metrics(style);
  EXPECT_FLOAT_EQ(sprite->SpriteHeight, fm.Ascent + fm.Descent);  // the height of the font's lines
  EXPECT_FLOAT_EQ(sprite->Width, sprite->SpriteHeight);    // a square sprite stays square
  Vector2 centre{sprite->X + sprite->Width / 2, 130 - (sprite->Top + sprite->SpriteHeight / 2)};
  EXPECT_TRUE(Near(f.GetPixel(int(centre.x), int(centre.y)), {0, 255, 0, 255}));
  EXPECT_EQ(l.Runs.back().Width, 0) << "an index outside the set takes no room";
}

TEST_F(TextTest, TheLabelTextureIsRenderedAgainOnlyWhenSomethingShownChanges) {
  Text* t = Label("Score: 7.5/10");
  CanvasGroup* group = t->Owner()->AddComponent<CanvasGroup>();
  Frames(3);
  EXPECT_EQ(t->RenderCount(), 1);
  // Fading, moving and re-setting the same text reuse the texture.
  group->SetAlpha(0.5f);
  t->SetAlpha(0.7f);
  t->Transform()->SetAnchoredPosition({90, 90});
  t->Transform()->SetLocalRotation(10);
  t->SetText("Score: 7.5/10");
  Frames(2);
  EXPECT_EQ(t->RenderCount(), 1);
  struct Change {
    const char* What;
    std::function<void()> Do;
  } changes[] = {
      {"text", [&] { t->SetText("Score: 8/10"); }},
      {"colour", [&] { t->SetColor({1, 0.5f, 0, 0.7f}); }},
      {"size", [&] { t->SetFontSize(30); }},
      {"width", [&] { t->Transform()->SetSizeDelta({150, 60}); }},
      {"alignment", [&] { t->SetAlignment(TextAlign::Right); }},
  };
  int expected = 1;
  for (const Change& c : changes) {
    c.Do();
    Frames(2);
    EXPECT_EQ(t->RenderCount(), ++expected) << c.What;
  }
  EXPECT_EQ(Display::Textures().Size(), 1u) << "replaced label textures are freed";
}

TEST_F(TextTest, MalformedAndEmptyTextDrawsWithoutFailing) {
  for (const char* text : {"", "<", "a < b", "<color=>x</color>", "<sprite index=0>", "</b></i></link>",
                           "<link=\"open", "\xff\xfe broken utf-8", "<size=0>zero</size>"}) {
    Text* t = Label(text);
    Frames(1);
    EXPECT_GE(t->RenderCount(), 0);
    GameObject::DestroyImmediate(t->Owner());
  }
  Text* t = Label("3 < 4");
  Frame();
  EXPECT_EQ(t->Layout().Runs.size(), 1u);
  EXPECT_EQ(t->Layout().Runs[0].Text, "3 < 4");
}
