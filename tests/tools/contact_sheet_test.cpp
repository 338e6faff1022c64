// The contact sheets a person judges the art by: six different outfits for every event (three items a
// category), and every level on its own model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "tests/tools/ToolRunner.h"

namespace tools::testing {
namespace {

constexpr double SCALE = 0.125;  // exact in binary, so the tool and the test agree on the cell size
constexpr int CELL_W = int(800 * SCALE), CELL_H = int(1500 * SCALE), LABEL_H = 30, COLS = 6;

// Renders one page at a small scale; _listing receives what each outfit wears (--list).
GrayImage Page(const std::string& _page, const TempDir& _out, std::string* _listing = nullptr) {
  auto r = RunTool("dazzle-contact-sheet", {"--content", (SourceDir() / "content").string(), "--fonts", FontDir().string(), "--out",
                                            _out.Path().string(), "--only", _page, "--scale", std::to_string(SCALE), "--list"});
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
  if (_listing) *_listing = r.Output;
  return ReadGrayPng(_out.Path() / (_page + ".png"));
}

// "events Event 3 outfit 2: Accesoriu 8, Bluza 7, ..." -> category -> item, for each line of a listing.
std::vector<std::map<std::string, int>> Outfits(const std::string& _listing) {
  std::vector<std::map<std::string, int>> outfits;
  std::istringstream lines(_listing);
  for (std::string line; std::getline(lines, line);) {
    auto colon = line.find(':');
    if (line.find(" outfit ") == std::string::npos || colon == std::string::npos) continue;
    std::map<std::string, int> worn;
    std::istringstream items(line.substr(colon + 1));
    for (std::string category, index; items >> category >> index;) worn[category] = std::stoi(index);
    outfits.push_back(worn);
  }
  return outfits;
}

// The pixels of cell _i of a page (row by row, six a row, each under a label).
std::vector<uint8_t> Cell(const GrayImage& _page, int _i) {
  std::vector<uint8_t> cell;
  int x0 = (_i % COLS) * CELL_W, y0 = (_i / COLS) * (CELL_H + LABEL_H) + LABEL_H;
  for (int y = 0; y < CELL_H; ++y)
    for (int x = 0; x < CELL_W; ++x) cell.push_back(_page.At(x0 + x, y0 + y));
  return cell;
}

TEST(ContactSheet, EachEventShowsSixDifferentOutfitsOfItsOwnItems) {
  // An event has three items a category (items 1-3 event 1, 4-6 event 2 ...): its six outfits take only
  // those, and any two of them differ in at least four of the clothes and accessories, not only in a
  // jacket or a hat taken off.
  const char* DRESSUP[] = {"Accesoriu", "Bluza", "Coafura", "Colier", "Fusta", "Jacheta", "Pantaloni", "Pantofi", "Poseta", "Rochie"};
  TempDir out;
  std::string listing;
  auto page = Page("events", out, &listing);
  ASSERT_EQ(page.Width, COLS * CELL_W);
  ASSERT_EQ(page.Height, 6 * (CELL_H + LABEL_H));
  auto outfits = Outfits(listing);
  ASSERT_EQ(outfits.size(), 36u) << listing;
  for (int event = 0; event < 6; ++event) {
    for (int k = 0; k < COLS; ++k)
      for (auto& [category, index] : outfits[size_t(event * COLS + k)])
        EXPECT_TRUE(index > event * 3 && index <= event * 3 + 3) << "event " << event + 1 << " outfit " << k + 1 << " wears " << category << " "
                                                                  << index << " of another event";
    for (int a = 0; a < COLS; ++a)
      for (int b = a + 1; b < COLS; ++b) {
        auto& p = outfits[size_t(event * COLS + a)];
        auto& q = outfits[size_t(event * COLS + b)];
        int differ = 0;
        for (const char* c : DRESSUP) differ += (p.count(c) ? p.at(c) : 0) != (q.count(c) ? q.at(c) : 0);
        EXPECT_GE(differ, 4) << "event " << event + 1 << ": outfits " << a + 1 << " and " << b + 1 << " are nearly the same";
        // And the pictures differ too.
        auto pa = Cell(page, event * COLS + a), pb = Cell(page, event * COLS + b);
        int pixels = 0;
        for (size_t i = 0; i < pa.size(); ++i) pixels += std::abs(pa[i] - pb[i]) > 24;
        EXPECT_GT(pixels, int(pa.size()) / 50) << "event " << event + 1 << ": outfits " << a + 1 << " and " << b + 1 << " look the same";
      }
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
