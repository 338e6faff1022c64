/*
 * Checks that text and numbers are wrapped in quoted colour and align tags, and that the log's
 * StripTags takes colour tags off again to leave plain words.
 */
#include "game/ui/Extensions.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Extensions, ColorAndAlignWrapInQuotedTags) {
  EXPECT_EQ(game::Extensions::Color("12", "cyan"), "<color=\"cyan\">12</color>");
  EXPECT_EQ(game::Extensions::Align("Hi", "center"), "<align=\"center\">Hi</align>");
  // The log strips them back to the plain text.
  EXPECT_EQ(engine::Log::StripTags(game::Extensions::Color("Cover", "orange") + " loaded in " +
                                   game::Extensions::Color(12, "cyan") + "ms"),
            "Cover loaded in 12ms");
}
