// The contact sheets a person judges the art by: six different outfits for every event (three items a
// category), and every level on its own model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/tools/ToolRunner.h"

namespace tools::testing {
namespace {

constexpr double SCALE = 0.125;  // exact in binary, so the tool and the test agree on the cell size
constexpr int CELL_W = int(800 * SCALE), CELL_H = int(1500 * SCALE), LABEL_H = 30, COLS = 6;

GrayImage Page(const std::string& _page, const TempDir& _out) {
  auto r = RunTool("dazzle-contact-sheet", {"--content", (SourceDir() / "content").string(), "--fonts", FontDir().string(), "--out",
                                            _out.Path().string(), "--only", _page, "--scale", std::to_string(SCALE)});
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  return ReadGrayPng(_out.Path() / (_page + ".png"));
}

// The pixels of cell _i of a page (row by row, six a row, each under a label).
std::vector<uint8_t> Cell(const GrayImage& _page, int _i) {
  std::vector<uint8_t> cell;
  int x0 = (_i % COLS) * CELL_W, y0 = (_i / COLS) * (CELL_H + LABEL_H) + LABEL_H;
  for (int y = 0; y < CELL_H; ++y)
    for (int x = 0; x < CELL_W; ++x) cell.push_back(_page.At(x0 + x, y0 + y));
  return cell;
}

TEST(ContactSheet, EachEventShowsSixDifferentOutfits) {
  TempDir out;
  auto page = Page("events", out);
  ASSERT_EQ(page.Width, COLS * CELL_W);
  ASSERT_EQ(page.Height, 6 * (CELL_H + LABEL_H));
  for (int event = 0; event < 6; ++event)
    for (int a = 0; a < COLS; ++a)
      for (int b = a + 1; b < COLS; ++b) {
        auto p = Cell(page, event * COLS + a), q = Cell(page, event * COLS + b);
        int differ = 0;
        for (size_t i = 0; i < p.size(); ++i) differ += std::abs(p[i] - q[i]) > 24;
        EXPECT_GT(differ, int(p.size()) / 50) << "event " << event + 1 << ": outfits " << a + 1 << " and " << b + 1 << " look the same";
      }
}

TEST(ContactSheet, EachLooksLevelIsWornByItsOwnModel) {
  // The face of the models, light to deep down the page: the median brightness of the faces of a row.
  TempDir out;
  auto page = Page("looks", out);
  ASSERT_EQ(page.Width, COLS * CELL_W);
  double previous = 2;
  for (int level = 0; level < 6; ++level) {
    std::vector<uint8_t> face;
    for (int k = 0; k < COLS; ++k) {
      auto cell = Cell(page, level * COLS + k);
      for (int y = int(300 * SCALE); y < int(440 * SCALE); ++y)
        for (int x = int(330 * SCALE); x < int(470 * SCALE); ++x) face.push_back(cell[size_t(y * CELL_W + x)]);
    }
    std::nth_element(face.begin(), face.begin() + long(face.size() / 2), face.end());
    double median = face[face.size() / 2] / 255.0;
    EXPECT_LT(median, previous - 0.04) << "Looks " << level + 1 << " is not a deeper skin than Looks " << level;
    previous = median;
  }
}

}  // namespace
}  // namespace tools::testing
