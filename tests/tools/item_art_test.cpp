// What a review of the contact sheets asked of the item art, checked on the bake: each level's garments
// have their own cuts and their theme's pieces, nothing black where the theme is sweet, and blush
// pictures that can be told apart at 120 pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/tools/BakedSheets.h"

namespace tools::testing {
namespace {

int Count(const std::string& _category, int _level) {
  pugi::xml_document d;
  d.load_file((SourceDir() / "content" / "items" / (_category + ".xml")).c_str());
  int l = 0;
  for (auto lv : d.child("Item").child("levels").children("Level"))
    if (l++ == _level) return _level == 0 ? lv.attribute("EventsCount").as_int() : lv.attribute("LooksCount").as_int();
  return 0;
}

std::string ItemName(const std::string& _category, int _level, int _index) {
  return _category + " " + std::to_string(_level) + " " + std::to_string(_index);
}

SpritePixels Item(const std::string& _category, int _level, int _index) {
  auto s = LoadSprite(ItemSheets(_category, _level), ItemName(_category, _level, _index));
  EXPECT_TRUE(s) << ItemName(_category, _level, _index);
  return s ? *s : SpritePixels{};
}

// Mean luma of the solid pixels.
double SolidLuma(const SpritePixels& _s) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < _s.H; ++y)
    for (int x = 0; x < _s.W; ++x)
      if (_s.A(x, y) >= 230) sum += _s.Luma(x, y), ++n;
  return n ? sum / n : 0;
}

TEST(ItemArt, ThemedPiecesHaveTheirShape) {
  // Events: items 1-3 suit the birthday, 4-6 the beach, 7-9 the ball, 10-12 the snow ... 16-18 the
  // concert. Looks level 2 is Mermaid Lagoon, 3 Fairy Forest, 6 Autumn Cozy. Units: the canvas is 800 x
  // 1500, the ankles at 1385, the soles at 1440.
  struct Case {
    const char* What;
    const char* Category;
    int Level, First, Last;
    int AtLeast;  // how many of the items must pass (0: all)
    std::function<bool(const SpritePixels&)> Passes;
  } cases[] = {
      {"the ball's dresses are gowns to the floor", "Rochie", 0, 7, 9, 0, [](auto& s) { return s.Bottom() >= 1300; }},
      {"the ball's skirts are gowns to the floor", "Fusta", 0, 7, 9, 0, [](auto& s) { return s.Bottom() >= 1300; }},
      {"the ball's trousers are gown trousers to the floor", "Pantaloni", 0, 7, 9, 0, [](auto& s) { return s.Bottom() >= 1300; }},
      {"the snow's skirts come with tights down to the feet", "Fusta", 0, 10, 12, 0, [](auto& s) { return s.Bottom() >= 1420; }},
      {"the beach has no long trousers", "Pantaloni", 0, 4, 6, 0, [](auto& s) { return s.Bottom() <= 1280; }},
      {"the concert's beret is no black hat on black hair", "Accesoriu", 0, 18, 18, 0, [](auto& s) { return SolidLuma(s) >= 0.35; }},
      {"the mermaids have fishtail skirts", "Fusta", 2, 1, 7, 3, [](auto& s) { return s.Bottom() >= 1280; }},
      {"the fairies have wings, wider than any jacket", "Jacheta", 3, 1, 8, 3, [](auto& s) { return s.LeftUnits() <= 140; }},
      {"autumn's shoes are all boots", "Pantofi", 6, 1, 9, 0, [](auto& s) { return s.TopUnits() <= 1300; }},
  };
  for (auto& c : cases) {
    int passed = 0;
    std::string failed;
    for (int i = c.First; i <= c.Last; ++i) {
      SpritePixels s = Item(c.Category, c.Level, i);
      if (s.W > 0 && c.Passes(s)) ++passed;
      else failed += " " + ItemName(c.Category, c.Level, i);
    }
    int needed = c.AtLeast ? c.AtLeast : c.Last - c.First + 1;
    EXPECT_GE(passed, needed) << c.What << "; not:" << failed;
  }
}

const char* WORN[] = {"Bluza", "Fusta", "Pantaloni", "Rochie", "Jacheta", "Pantofi", "Poseta", "Colier", "Accesoriu"};

TEST(ItemArt, CandyPopAndRainbowFunHaveNoBlackPieces) {
  for (int level : {1, 5})
    for (const char* category : WORN)
      for (int i = 1; i <= Count(category, level); ++i) {
        SpritePixels s = Item(category, level, i);
        int solid = 0, black = 0;
        for (int y = 0; y < s.H; ++y)
          for (int x = 0; x < s.W; ++x) {
            if (s.A(x, y) < 230) continue;
            ++solid;
            black += s.Luma(x, y) < 0.15;
          }
        EXPECT_LT(black, solid / 50 + 1) << ItemName(category, level, i) << ": " << black << " of " << solid << " pixels are black";
      }
}

// The share of the canvas pixels that two items cover where both do (of those either covers).
double Overlap(const SpritePixels& _a, const SpritePixels& _b) {
  auto covered = [](const SpritePixels& _s) {
    int n = 0;
    for (uint8_t v : _s.Alpha) n += v >= 128;
    return n;
  };
  int both = 0;
  int x0 = std::max(_a.Left, _b.Left), x1 = std::min(_a.Left + _a.W, _b.Left + _b.W);
  int y0 = std::max(_a.Top, _b.Top), y1 = std::min(_a.Top + _a.H, _b.Top + _b.H);
  for (int cy = y0; cy < y1; ++cy)
    for (int cx = x0; cx < x1; ++cx) both += _a.A(cx - _a.Left, cy - _a.Top) >= 128 && _b.A(cx - _b.Left, cy - _b.Top) >= 128;
  int either = covered(_a) + covered(_b) - both;
  return either ? double(both) / either : 1;
}

TEST(ItemArt, GarmentsChangeTheirCutBetweenLooksLevels) {
  // Item k of one level and item k of another may share a cut now and then, but not most of the time:
  // a level differs from the others in its shapes, not only in its colours.
  for (const char* category : {"Bluza", "Fusta", "Pantaloni", "Rochie", "Jacheta", "Pantofi"}) {
    std::vector<std::vector<SpritePixels>> levels(7);
    for (int level = 1; level <= 6; ++level)
      for (int i = 1; i <= Count(category, level); ++i) levels[size_t(level)].push_back(Item(category, level, i));
    for (int a = 1; a <= 6; ++a)
      for (int b = a + 1; b <= 6; ++b) {
        size_t n = std::min(levels[size_t(a)].size(), levels[size_t(b)].size());
        int same = 0;
        for (size_t i = 0; i < n; ++i) same += Overlap(levels[size_t(a)][i], levels[size_t(b)][i]) >= 0.97;
        EXPECT_LE(same, int(n) / 2) << category << ": Looks " << a << " and " << b << " share the cut of " << same << " of " << n
                                    << " items";
      }
  }
}

TEST(ItemArt, BlushPicturesAreToldApartAt120Pixels) {
  // The item picker shows 120 x 120 pictures; any two blushes of one level must differ visibly.
  for (int level = 0; level <= 6; ++level) {
    std::vector<SpritePixels> thumbs;
    for (int i = 1; i <= Count("Obraji", level); ++i) {
      auto t = LoadSprite(ItemSheets("Obraji", level), ItemName("Obraji", level, i) + " Thumb");
      ASSERT_TRUE(t && t->W == 120 && t->H == 120) << ItemName("Obraji", level, i) << " Thumb";
      thumbs.push_back(*t);
    }
    for (size_t a = 0; a < thumbs.size(); ++a)
      for (size_t b = a + 1; b < thumbs.size(); ++b) {
        // The pixels whose colour differs clearly (by more than 50 of 765 summed over the channels).
        int differ = 0;
        for (int y = 0; y < 120; ++y)
          for (int x = 0; x < 120; ++x) {
            const uint8_t *p = thumbs[a].C(x, y), *q = thumbs[b].C(x, y);
            int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            differ += d > 50;
          }
        EXPECT_GT(differ, 120 * 120 / 40) << "Obraji " << level << " " << a + 1 << " and " << b + 1 << " look alike (" << differ
                                          << " pixels differ)";
      }
  }
}

}  // namespace
}  // namespace tools::testing
