/*
 * Checks the scale that fits a row into the usable width: the room less a margin on both sides,
 * divided by the row's width, held between zero and the cap. For 864 that is (864 - 2 * 20) / 775.
 */
#include "game/styling/FitToUsableWidth.h"

#include <gtest/gtest.h>

namespace {

using game::FitToUsableWidth;

TEST(FitToUsableWidthTest, ScalesUpToTheCapAndShrinksToFitANarrowScreen) {
  struct Case {
    const char* What;
    float Width, Margin, MaxScale, Usable, Scale;
  };
  const Case cases[] = {
      {"the item picker on the design width: its cap", 775, 20, 1.34f, 1080, 1.34f},
      {"the item picker on a tall phone's 864", 775, 20, 1.34f, 864, 824.f / 775},
      {"the category picker on the design width", 1040, 20, 1, 1080, 1},
      {"the category picker on a tall phone's 864", 1040, 20, 1, 864, 824.f / 1040},
      {"no room at all", 1040, 20, 1, 30, 0},
      {"a row without a width keeps its size", 0, 20, 1, 1080, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FitToUsableWidth::ScaleFor(c.Width, c.Margin, c.MaxScale, c.Usable), c.Scale) << c.What;
}

}  // namespace
