#include "engine/automation/Excerpt.h"

#include <gtest/gtest.h>

namespace {

TEST(Excerpt, EscapesControlBytesAndCutsLongTextOnACharacterBoundary) {
  struct Case {
    std::string Text;
    size_t Max;
    std::string Expected;
  } cases[] = {
      {"Mode Select/Looks", 80, "Mode Select/Looks"},
      {"a\x1b[31mred\x7f\n", 80, "a\\x1b[31mred\\x7f\\x0a"},
      {"abcdef", 4, "abcd..."},
      {"ab\x01", 4, "ab..."},  // an escape does not fit in what is left
      {"Fust\xc4\x83 Fust\xc4\x83", 5, "Fust\xc4\x83..."},  // the two bytes of "ă" stay together
      {"\xc4\x83\xc4\x83\xc4\x83", 2, "\xc4\x83\xc4\x83..."},
      {"", 80, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Excerpt(c.Text, c.Max), c.Expected) << c.Text;
  EXPECT_EQ(engine::Excerpt(std::string(100000, 'x')).size(), 83u) << "about 80 characters by default";
}

}  // namespace
