// Line breaking, alignment, overflow and link boxes, measured with a fake monospaced font so every
// position is known: each character is half the font size wide, lines are 1.2 sizes apart.
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class MonoMeasurer : public TextMeasurer {
 public:
  float Advance(std::string_view _text, const TextStyle& _style) override {
    int chars = 0;
    for (unsigned char c : _text) chars += (c & 0xC0) != 0x80;
    return float(chars) * _style.Size * 0.5f;
  }
  FontMetrics Metrics(const TextStyle& _style) override {
    return {_style.Size * 0.8f, _style.Size * 0.2f, _style.Size * 1.2f};
  }
};

TextStyle Base() {
  TextStyle s;
  s.Size = 20;  // 10 px per character, 24 px per line
  return s;
}

TextLayout Lay(const char* _text, TextLayoutSettings _s) {
  MonoMeasurer m;
  return TextLayout::Compute(RichText::Parse(_text, Base()), _s, m);
}

std::vector<std::string> LineTexts(const TextLayout& _l) {
  std::vector<std::string> out(_l.Lines.size());
  for (const PlacedRun& r : _l.Runs) out[size_t(r.Line)] += r.IsSprite ? "[s]" : r.Text;
  return out;
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesAndCutsWordsLongerThanTheLine) {
  TextLayoutSettings s;
  s.Width = 100;  // 10 characters
  s.Height = 500;
  struct Case {
    const char* Text;
    std::vector<std::string> Lines;
  } cases[] = {
      {"hello world", {"hello", "world"}},  // 11 characters: the space at the wrap vanishes
      {"hello you", {"hello you"}},
      {"aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
      {"abcdefghijklmno", {"abcdefghij", "klmno"}},
      {"one\ntwo<br>three", {"one", "two", "three"}},
      {"a\n\nb", {"a", "", "b"}},
      {"ab<color=red>cd</color>efghijk", {"abcdefghij", "k"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LineTexts(Lay(c.Text, s)), c.Lines) << c.Text;
  s.Wrap = false;
  EXPECT_EQ(LineTexts(Lay("aaaa bbbb cccc", s)), (std::vector<std::string>{"aaaa bbbb cccc"}));
}

TEST(TextLayout, LinesAlignByTheLabelOrByAnAlignTag) {
  TextLayoutSettings s;
  s.Width = 100;
  s.Height = 100;
  s.Align = TextAlign::Right;
  TextLayout l = Lay("abc \n<align=center>abcd</align>\n<align=left>ab</align>", s);
  ASSERT_EQ(l.Lines.size(), 3u);
  EXPECT_FLOAT_EQ(l.Lines[0].X, 70);  // trailing space does not count
  EXPECT_FLOAT_EQ(l.Lines[1].X, 30);
  EXPECT_FLOAT_EQ(l.Lines[2].X, 0);
  EXPECT_FLOAT_EQ(l.Lines[0].Baseline, 16);
  EXPECT_FLOAT_EQ(l.Lines[1].Top, 24);
  struct V {
    VerticalAlign Align;
    float Top;
  } verticals[] = {{VerticalAlign::Top, 0}, {VerticalAlign::Middle, (100 - 72) / 2.f}, {VerticalAlign::Bottom, 28}};
  for (auto v : verticals) {
    s.Vertical = v.Align;
    EXPECT_FLOAT_EQ(Lay("a\nb\nc", s).Lines[0].Top, v.Top);
  }
}

TEST(TextLayout, OverflowModesTruncateOrShrinkWhatDoesNotFit) {
  TextLayoutSettings s;
  s.Width = 100;
  s.Height = 50;  // two lines of 24
  const char* text = "one two three four five";
  s.Overflow = TextOverflow::Overflow;
  TextLayout over = Lay(text, s);
  EXPECT_GT(over.ContentHeight, 50);
  EXPECT_FALSE(over.Truncated);

  s.Overflow = TextOverflow::Truncate;
  TextLayout cut = Lay(text, s);
  EXPECT_TRUE(cut.Truncated);
  EXPECT_EQ(cut.Lines.size(), 2u);
  EXPECT_LE(cut.ContentHeight, 50);

  s.Overflow = TextOverflow::ShrinkToFit;
  s.MinSize = 4;
  TextLayout shrunk = Lay(text, s);
  EXPECT_LT(shrunk.SizeScale, 1);
  EXPECT_LE(shrunk.ContentHeight, 50.5f);
  for (const LayoutLine& line : shrunk.Lines) EXPECT_LE(line.Width, 100.5f);
  // The largest size that fits: one size larger must not fit.
  float size = 20 * shrunk.SizeScale;
  EXPECT_FLOAT_EQ(size, std::round(size));
  MonoMeasurer m;
  TextLayoutSettings bigger = s;
  bigger.Overflow = TextOverflow::Overflow;
  TextStyle st = Base();
  st.Size = size + 1;
  TextLayout next = TextLayout::Compute(RichText::Parse(text, st), bigger, m);
  EXPECT_TRUE(next.ContentHeight > 50.5f || next.ContentWidth > 100.5f);

  // Text that fits is left alone by every mode.
  EXPECT_FLOAT_EQ(Lay("short", s).SizeScale, 1);
}

TEST(TextLayout, LinkBoxesCoverTheirTextAndAreFoundByPoint) {
  TextLayoutSettings s;
  s.Width = 100;
  s.Height = 100;
  TextLayout l = Lay("go <link=\"a\">tap me now</link> <link=b>x</link>", s);
  // "go tap me" / "now x": the first link is split over two lines.
  ASSERT_EQ(LineTexts(l), (std::vector<std::string>{"go tap me", "now x"}));
  ASSERT_EQ(l.Links.size(), 3u);
  EXPECT_EQ(l.Links[0].Id, "a");
  EXPECT_EQ(l.Links[0].Box, (Rect{30, 0, 60, 24}));
  EXPECT_EQ(l.Links[1].Id, "a");
  EXPECT_EQ(l.Links[1].Box, (Rect{0, 24, 30, 24}));
  EXPECT_EQ(l.Links[2].Id, "b");
  EXPECT_EQ(l.LinkAt({35, 10}), "a");
  EXPECT_EQ(l.LinkAt({10, 30}), "a");
  EXPECT_EQ(l.LinkAt({45, 30}), "b");
  EXPECT_EQ(l.LinkAt({5, 10}), "");    // "go"
  EXPECT_EQ(l.LinkAt({35, 30}), "");   // the space between the links
  EXPECT_EQ(l.LinkAt({35, 60}), "");   // below the text
}

TEST(TextLayout, InlineSpritesTakeTheLineHeightAndStayWithTheirWord) {
  TextLayoutSettings s;
  s.Width = 100;
  s.Height = 100;
  RichText t = RichText::Parse("Reward: 50<sprite index=0>", Base());
  for (RichRun& r : t.Runs)
    if (r.Type == RichRun::Kind::Sprite) r.SpriteAspect = 2;
  MonoMeasurer m;
  TextLayout l = TextLayout::Compute(t, s, m);
  // "Reward: " is 80 px; "50" + a 40 px sprite would overflow, so the number and sprite wrap together.
  ASSERT_EQ(LineTexts(l), (std::vector<std::string>{"Reward:", "50[s]"}));
  const PlacedRun& sprite = l.Runs.back();
  EXPECT_TRUE(sprite.IsSprite);
  EXPECT_EQ(sprite.SpriteIndex, 0);
  EXPECT_FLOAT_EQ(sprite.SpriteHeight, 20);
  EXPECT_FLOAT_EQ(sprite.Width, 40);
  EXPECT_FLOAT_EQ(sprite.X, 20);
}

TEST(TextLayout, EmptyAndSpaceOnlyTextLayOutWithoutRuns) {
  TextLayoutSettings s;
  s.Width = 0;  // a zero-width box must not loop forever on cutting words
  s.Height = 0;
  EXPECT_TRUE(Lay("", s).Runs.empty());
  EXPECT_EQ(Lay("   ", s).ContentWidth, 0);
  EXPECT_FALSE(Lay("abc", s).Runs.empty());
}
