#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;

TEST(Log, StripTagsKeepsTextAndStrayBrackets) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"<color=orange>Cover</color> loaded in <color=cyan>12</color>ms", "Cover loaded in 12ms"},
      {"a < b and c > d", "a < b and c > d"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"<color=\"#ff00ff\">x", "x"},
      {"trailing <", "trailing <"},
  };
  for (auto& c : cases) EXPECT_EQ(Log::StripTags(c.In), c.Out) << c.In;
}

TEST(Log, CaptureSeesLinesAsWritten) {
  Log::SetTerminalEnabled(false);
  engine::LogCapture capture;
  Log::Info("<color=cyan>3</color> sheets");
  Log::Error("boom");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].Text, "<color=cyan>3</color> sheets");
  EXPECT_EQ(capture.Lines()[1].Level, engine::LogLevel::Error);
  EXPECT_TRUE(capture.Contains("3 sheets"));
  Log::SetTerminalEnabled(true);
}

TEST(Log, AnsiColoursOnlyColourTags) {
  EXPECT_EQ(Log::ToAnsi("<color=cyan>x</color>"), "\x1b[36mx\x1b[0m");
}
