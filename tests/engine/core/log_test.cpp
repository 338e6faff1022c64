/*
 * Checks how colour tags in log text are kept, stripped or turned into terminal codes, and how a
 * context ends error lines. LogCapture collects the lines written while it lives, and the tests
 * read them back. The terminal switch is global, so the test that turns it off turns it on again.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // Contains searches the text without its tags; in the stored line a closing tag stands between
  // "3" and "sheets".
  EXPECT_TRUE(capture.Contains("3 sheets"));
  Log::SetTerminalEnabled(true);
}

TEST(Log, AnsiColoursOnlyColourTags) {
  EXPECT_EQ(Log::ToAnsi("<color=cyan>x</color>"), "\x1b[36mx\x1b[0m");
}

TEST(Log, AContextEndsTheErrorLinesWrittenWhileItLives) {
  engine::LogCapture log;
  {
    engine::LogContext outer(" (in scenes/Main.xml:4)");
    Log::Error("Coin not found");
    Log::Info("loaded");
    {
      engine::LogContext inner(" (in templates/Pause.xml:9)");
      // This message already ends with the inner context, so it must not be added again.
      Log::Error("Star not found (in templates/Pause.xml:9)");
    }
    // Now the innermost context, it keeps outer from being used, so the next line stays "Sheet
    // missing".
    engine::LogContext none("");
    Log::Error("Sheet missing");
  }
  Log::Error("after");
  std::vector<std::string> lines;
  for (const engine::LogLine& l : log.Lines()) lines.push_back(l.Text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Coin not found (in scenes/Main.xml:4)", "loaded",
                                             "Star not found (in templates/Pause.xml:9)", "Sheet missing", "after"}))
      << "errors only, the innermost context, never twice, and nothing once it is gone";
}
