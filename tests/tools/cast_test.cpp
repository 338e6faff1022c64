// The cast in Defaults0: a model for every level number, light to deep, each with her own face, all in
// one pose so that every item fits each of them; the smile that lipstick fits; hair that stands apart
// from every skin.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/BakedSheets.h"

namespace tools::testing {
namespace {

constexpr int MODELS = 6;

std::string BodyName(int _n) { return "Body " + std::to_string(_n); }

const SpritePixels& Body(int _n) {
  static std::map<int, SpritePixels> bodies;
  auto it = bodies.find(_n);
  if (it == bodies.end()) {
    auto s = LoadSprite({"Defaults0"}, BodyName(_n));
    EXPECT_TRUE(s) << BodyName(_n);
    it = bodies.emplace(_n, s ? *s : SpritePixels{}).first;
  }
  return it->second;
}

// Canvas pixel of a unit-space point.
int Px(double _units) { return int(std::lround(_units * ART_SCALE)); }

// Mean luma of a small patch round a unit-space point of a sprite placed on the canvas.
double LumaAt(const SpritePixels& _s, double _x, double _y, int _radius = 3) {
  double sum = 0;
  int n = 0;
  for (int dy = -_radius; dy <= _radius; ++dy)
    for (int dx = -_radius; dx <= _radius; ++dx) {
      int x = Px(_x) + dx - _s.Left, y = Px(_y) + dy - _s.Top;
      if (x < 0 || y < 0 || x >= _s.W || y >= _s.H) continue;
      sum += _s.Luma(x, y);
      ++n;
    }
  return n ? sum / n : -1;
}

// The skin: the middle of the forehead, which no default and no face item covers.
double SkinLuma(int _n) { return LumaAt(Body(_n), 400, 196); }

TEST(Cast, EveryLevelHasItsModelAndBodyIsLevelOnes) {
  auto& bake = Baked();
  for (int n = 1; n <= MODELS; ++n) EXPECT_NE(bake.Find({"Defaults0"}, BodyName(n)), nullptr) << BodyName(n);
  const SheetInfo* sheet = bake.Find({"Defaults0"}, "Body");
  ASSERT_NE(sheet, nullptr);
  auto& a = sheet->Sprites.at("Body");
  auto& b = sheet->Sprites.at("Body 1");
  EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.W == b.W && a.H == b.H && a.PivotX == b.PivotX && a.PivotY == b.PivotY)
      << "Body is another picture than Body 1";
}

TEST(Cast, AllModelsShareThePoseBelowTheChin) {
  // Clothes, shoes and bags are one sprite for every model: below the chin the six bodies must cover
  // exactly the same pixels.
  const SpritePixels& first = Body(1);
  ASSERT_GT(first.W, 0);
  for (int n = 2; n <= MODELS; ++n) {
    const SpritePixels& other = Body(n);
    int differ = 0, compared = 0;
    for (int cy = Px(470); cy < Px(1450); ++cy)
      for (int cx = 0; cx < 640; ++cx) {
        bool a = first.AtCanvas(cx, cy) >= 128, b = other.AtCanvas(cx, cy) >= 128;
        differ += a != b;
        compared += a || b;
      }
    EXPECT_LT(differ, compared / 500) << BodyName(n) << " differs from Body 1 in " << differ << " of " << compared << " pixels";
  }
}

TEST(Cast, SkinTonesRunFromLightToDeep) {
  for (int n = 1; n < MODELS; ++n) {
    double lighter = SkinLuma(n), deeper = SkinLuma(n + 1);
    EXPECT_GT(lighter - deeper, 0.07) << BodyName(n) << " (" << lighter << ") and " << BodyName(n + 1) << " (" << deeper << ")";
  }
  EXPECT_GT(SkinLuma(1), 0.8) << "the lightest skin";
  EXPECT_LT(SkinLuma(MODELS), 0.35) << "the deepest skin";
}

TEST(Cast, EachModelHasHerOwnFace) {
  // Each face drawn as its features: pixels clearly darker than her own skin (outline, nose, freckles,
  // mouth, jaw line) or outside her head. Two models whose maps nearly agree have the same face in
  // another colour.
  auto features = [](int _n) {
    const SpritePixels& b = Body(_n);
    double skin = SkinLuma(_n);
    std::vector<bool> map;
    for (int cy = Px(300); cy < Px(470); ++cy)
      for (int cx = Px(240); cx < Px(560); ++cx) {
        int x = cx - b.Left, y = cy - b.Top;
        bool inside = x >= 0 && y >= 0 && x < b.W && y < b.H && b.A(x, y) >= 128;
        map.push_back(!inside || b.Luma(x, y) < skin * 0.85);
      }
    return map;
  };
  std::vector<std::vector<bool>> maps;
  for (int n = 1; n <= MODELS; ++n) maps.push_back(features(n));
  for (int a = 0; a < MODELS; ++a)
    for (int b = a + 1; b < MODELS; ++b) {
      int differ = 0;
      for (size_t i = 0; i < maps[size_t(a)].size(); ++i) differ += maps[size_t(a)][i] != maps[size_t(b)][i];
      EXPECT_GT(differ, 150) << BodyName(a + 1) << " and " << BodyName(b + 1) << " have the same face";
    }
}

TEST(Cast, EveryModelSmiles) {
  // The smile is open: white teeth under the upper lip, the dark of the mouth below them.
  for (int n = 1; n <= MODELS; ++n) {
    const SpritePixels& b = Body(n);
    double teeth = LumaAt(b, 400, 382, 1), inside = LumaAt(b, 400, 389, 1);
    EXPECT_GT(teeth, 0.85) << BodyName(n) << ": no teeth at the top of the mouth";
    EXPECT_LT(inside, teeth - 0.4) << BodyName(n) << ": the mouth is not open";
  }
}

int Count(const std::string& _category, int _level) {
  pugi::xml_document d;
  d.load_file((SourceDir() / "content" / "items" / (_category + ".xml")).c_str());
  int l = 0;
  for (auto lv : d.child("Item").child("levels").children("Level"))
    if (l++ == _level) return _level == 0 ? lv.attribute("EventsCount").as_int() : lv.attribute("LooksCount").as_int();
  return 0;
}

TEST(Cast, LipstickCoversTheLipsAndLeavesTheSmileOpen) {
  struct Point {
    double X, Y;
    bool Covered;
  } points[] = {{380, 367, true}, {420, 367, true}, {400, 408, true}, {378, 401, true}, {400, 389, false}, {385, 381, false}};
  int checked = 0;
  for (int level = 0; level <= 6; ++level)
    for (int i = 1; i <= Count("Ruj", level); ++i) {
      std::string name = "Ruj " + std::to_string(level) + " " + std::to_string(i);
      auto lips = LoadSprite(ItemSheets("Ruj", level), name);
      ASSERT_TRUE(lips) << name;
      for (auto& p : points) {
        uint8_t a = lips->AtCanvas(Px(p.X), Px(p.Y));
        if (p.Covered) EXPECT_GE(a, 200) << name << " leaves the lips bare at (" << p.X << ", " << p.Y << ")";
        else EXPECT_LE(a, 40) << name << " paints over the open smile at (" << p.X << ", " << p.Y << ")";
      }
      ++checked;
    }
  EXPECT_GT(checked, 60);
}

// How well a hairstyle stands apart from a model's skin where it meets the face: along every edge of the
// hair over skin, the strongest luma difference found within 10 pixels (12 units) inside the hair.
double HairEdgeContrast(const SpritePixels& _hair, int _model) {
  const SpritePixels& b = Body(_model);
  double skin = SkinLuma(_model);
  double sum = 0;
  int edges = 0;
  for (int cy = Px(130); cy < Px(470); ++cy)
    for (int cx = Px(240); cx < Px(560); ++cx) {
      // An edge pixel: skin here, hair next to it on the left or the right.
      if (_hair.AtCanvas(cx, cy) > 20 || b.AtCanvas(cx, cy) < 250) continue;
      double l = b.Luma(cx - b.Left, cy - b.Top);
      if (std::abs(l - skin) > 0.05) continue;
      for (int dir : {-1, 1}) {
        if (_hair.AtCanvas(cx + dir, cy) < 230) continue;
        double best = 0;
        for (int k = 1; k <= 10; ++k) {
          int hx = cx + dir * k - _hair.Left, hy = cy - _hair.Top;
          if (hx < 0 || hx >= _hair.W || _hair.A(hx, hy) < 230) break;
          best = std::max(best, std::abs(_hair.Luma(hx, hy) - skin));
        }
        sum += best;
        ++edges;
      }
    }
  return edges ? sum / edges : 1;
}

TEST(Cast, HairStandsApartFromEverySkin) {
  // Events hairstyles are worn by all six models; a Looks level's by its own.
  struct Hair {
    std::string Name;
    std::vector<std::string> Sheets;
    std::vector<int> Models;
  };
  std::vector<Hair> hairs = {{"Coafura Default", {"Defaults0"}, {1, 2, 3, 4, 5, 6}}};
  for (int level = 0; level <= 6; ++level)
    for (int i = 1; i <= Count("Coafura", level); ++i)
      hairs.push_back({"Coafura " + std::to_string(level) + " " + std::to_string(i), ItemSheets("Coafura", level),
                       level == 0 ? std::vector<int>{1, 2, 3, 4, 5, 6} : std::vector<int>{level}});
  for (auto& h : hairs) {
    auto hair = LoadSprite(h.Sheets, h.Name);
    ASSERT_TRUE(hair) << h.Name;
    for (int m : h.Models) {
      double c = HairEdgeContrast(*hair, m);
      EXPECT_GT(c, 0.2) << h.Name << " on " << BodyName(m) << " blends into the skin (edge contrast " << c << ")";
    }
  }
}

}  // namespace
}  // namespace tools::testing
