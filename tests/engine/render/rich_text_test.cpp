// Parsing of the tags the game writes into labels, and of everything that only looks like a tag.
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The default colour is left alone, and the tests count on it being white: untinted runs are
// compared with Color::White(). Size 20 is what the relative sizes further down are worked out
// from.
TextStyle Base() {
  TextStyle s;
  s.Size = 20;
  return s;
}

// The pointers lead into _t.Runs, so the RichText has to outlive the result and its runs must not
// be added to or removed meanwhile. Breaks and sprites are skipped, so an index here is not an
// index into Runs.
std::vector<const RichRun*> TextRuns(const RichText& _t) {
  std::vector<const RichRun*> out;
  for (const RichRun& r : _t.Runs)
    if (r.Type == RichRun::Kind::Text) out.push_back(&r);
  return out;
}

}  // namespace

TEST(RichText, ColourTagsInEveryWrittenFormTintTheirRange) {
  struct Case {
    const char* Text;
    // Cases that give three numbers leave the alpha to Color's default; only the eight-digit form
    // spells it out, 0x80 being 128 of 255.
    Color Expected;
  } cases[] = {
      {"a<color=cyan>b</color>c", {0, 1, 1}},
      {"a<color=\"orange\">b</color>c", {1, 0.5f, 0}},
      {"a<color='red'>b</color>c", {1, 0, 0}},
      {"a<color=#FF8800>b</color>c", {1, 136 / 255.f, 0}},
      {"a<color=\"#00FF0080\">b</color>c", {0, 1, 0, 128 / 255.f}},
      {"a<#0000FF>b</color>c", {0, 0, 1}},
      {"a<COLOR=Blue>b</Color>c", {0, 0, 1}},
  };
  for (const Case& c : cases) {
    RichText t = RichText::Parse(c.Text, Base());
    auto runs = TextRuns(t);
    // Stops the test before the indexes below could run past the end.
    ASSERT_EQ(runs.size(), 3u) << c.Text;
    EXPECT_EQ(runs[0]->Text, "a");
    EXPECT_EQ(runs[0]->Style.Color, Color::White()) << c.Text;
    EXPECT_EQ(runs[1]->Text, "b");
    // One colour level is 1/255, about 0.004, so a tolerance of 0.001 forgives float rounding but
    // not a channel that is off by a single level.
    EXPECT_NEAR(runs[1]->Style.Color.r, c.Expected.r, 1e-3) << c.Text;
    EXPECT_NEAR(runs[1]->Style.Color.g, c.Expected.g, 1e-3) << c.Text;
    EXPECT_NEAR(runs[1]->Style.Color.b, c.Expected.b, 1e-3) << c.Text;
    EXPECT_NEAR(runs[1]->Style.Color.a, c.Expected.a, 1e-3) << c.Text;
    // The short form <#0000FF> has no closing tag of its own name, so </color> must end it too,
    // and the capital in </Color> must not matter.
    EXPECT_EQ(runs[2]->Style.Color, Color::White()) << c.Text;
  }
}

TEST(RichText, NestedTagsRestoreTheOuterStyleWhenTheyClose) {
  RichText t = RichText::Parse("<color=red>r<b>rb<color=blue>bb<i>bbi</i></color>rb2</b>r2</color>w", Base());
  auto runs = TextRuns(t);
  // A run ends wherever the style changes, which gives r, rb, bb, bbi, rb2, r2 and w.
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0]->Text, "r");
  EXPECT_EQ(runs[1]->Text, "rb");
  EXPECT_TRUE(runs[1]->Style.Bold);
  EXPECT_EQ(runs[2]->Style.Color, (Color{0, 0, 1}));
  EXPECT_TRUE(runs[3]->Style.Italic && runs[3]->Style.Bold);
  EXPECT_EQ(runs[4]->Text, "rb2");
  // The closing tag goes back to the red of the enclosing tag, not to the white of the base style.
  EXPECT_EQ(runs[4]->Style.Color, (Color{1, 0, 0}));
  EXPECT_FALSE(runs[4]->Style.Italic);
  EXPECT_FALSE(runs[5]->Style.Bold);
  EXPECT_EQ(runs[6]->Style.Color, Color::White());
}

TEST(RichText, AnythingThatIsNotAnUnderstoodTagIsShownAsText) {
  struct Case {
    const char* Text;
    const char* Plain;
  } cases[] = {
      {"3 < 4", "3 < 4"},
      {"<", "<"},
      {"a<", "a<"},
      {"x<3 and y>2", "x<3 and y>2"},
      {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
      {"<color=notacolour>x</color>", "<color=notacolour>x"},
      {"<color>x", "<color>x"},
      {"<color=#12>x", "<color=#12>x"},
      {"<size=big>x", "<size=big>x"},
      {"<align=middle>x", "<align=middle>x"},
      {"<link=\"unterminated>x", "<link=\"unterminated>x"},
      {"<sprite>", "<sprite>"},
      {"<sprite index=x>", "<sprite index=x>"},
      {"<<b>>", "<>"},
      {"<>", "<>"},
      {"</>", "</>"},
      {"</color>stray close", "stray close"},
      {"<b>never closed", "never closed"},
  };
  // A refused tag stays in the text letter for letter, while an understood one vanishes. Opening
  // and closing tags are judged apart: in "<color=notacolour>x</color>" the opening is kept but
  // the close is still swallowed, as a stray close is. In "<<b>>" the middle is a real tag, which
  // leaves "<>".
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.Text, Base()).PlainText(), c.Plain) << c.Text;
}

TEST(RichText, BreaksSpritesLinksAlignmentAndSizes) {
  RichText t = RichText::Parse(
      "Cost 5<sprite index=\"1\"> and <sprite index=0><sprite=2><sprite name=\"coin\">"
      "<br>line\n<align=center><link=\"https://example.org/a\">tap</link> <link=id2>here</link></align>"
      "<size=150%>big</size><size=+4>more</size><size=12>abs</size>",
      Base());
  std::vector<int> sprites;
  std::vector<std::string> names;
  int breaks = 0;
  for (const RichRun& r : t.Runs) {
    // The comma keeps both pushes under the one condition, so the two lists stay in step.
    if (r.Type == RichRun::Kind::Sprite) sprites.push_back(r.SpriteIndex), names.push_back(r.SpriteName);
    if (r.Type == RichRun::Kind::LineBreak) ++breaks;
  }
  // A sprite given by name has no number and reports -1; its name is then the way to find it.
  EXPECT_EQ(sprites, (std::vector<int>{1, 0, 2, -1}));
  EXPECT_EQ(names.back(), "coin");
  // The <br> tag and the newline character each count as one break.
  EXPECT_EQ(breaks, 2);
  ASSERT_EQ(t.Links, (std::vector<std::string>{"https://example.org/a", "id2"}));
  auto runs = TextRuns(t);
  // Matches the whole text of a run, so " " finds the space between the two links and not the
  // spaces inside " and ".
  auto find = [&](const char* _text) {
    for (auto* r : runs)
      if (r->Text == _text) return r;
    // The cast is needed because both returns of the lambda must have the same type, and a bare
    // nullptr has its own.
    return static_cast<const RichRun*>(nullptr);
  };
  ASSERT_TRUE(find("tap") && find("here") && find(" ") && find("big") && find("more") && find("abs"));
  // Link is an index into t.Links, with -1 for text outside a link.
  EXPECT_EQ(find("tap")->Style.Link, 0);
  EXPECT_EQ(find("here")->Style.Link, 1);
  EXPECT_EQ(find(" ")->Style.Link, -1);
  EXPECT_EQ(find("tap")->Align, TextAlign::Center);
  // No value means that no tag set the alignment, which leaves the choice to the label.
  EXPECT_FALSE(find("big")->Align.has_value());
  // 150% of the base 20 is 30. The next run gets 20 + 4 = 24 and not 34, because the first size
  // tag has closed by then.
  EXPECT_FLOAT_EQ(find("big")->Style.Size, 30);
  EXPECT_FLOAT_EQ(find("more")->Style.Size, 24);
  EXPECT_FLOAT_EQ(find("abs")->Style.Size, 12);
  // Sprites leave nothing in the plain text, and each break leaves one newline.
  EXPECT_EQ(t.PlainText(), "Cost 5 and \nline\ntap herebigmoreabs");
}

TEST(RichText, TheLogHelpersOutputParsesToItsText) {
  // The game tints names in its log lines with <color="cyan">; the same strings reach labels.
  RichText t = RichText::Parse("Loaded atlas <color=\"cyan\">Runtime</color>", Base());
  ASSERT_EQ(TextRuns(t).size(), 2u);
  EXPECT_EQ(TextRuns(t)[1]->Text, "Runtime");
  EXPECT_EQ(TextRuns(t)[1]->Style.Color, (Color{0, 1, 1}));
}
