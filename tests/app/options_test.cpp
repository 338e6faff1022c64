// The command line: every value is read whole and in range, every mistake names its flag, --help lists
// every flag of the README's table, and a window is refused where no display exists.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// Feeds Options::Parse argument lists built in memory, then checks its verdict, its error text and
// what the resulting Options answers. The helper Parse starts from a fresh Parsed each time, so no
// state passes from one command line to the next. FrameStep, CheckSafeArea and CheckDisplay are
// asked of an Options that has been through the parser, so they see the state a real command line
// leaves. Tables of cases drive the tests wherever one rule has several inputs.
struct Parsed {
  bool Ok;
  Options Value;
  std::string Error;
};

// Puts a program name at index 0, where main's argv has it. The list is taken by value so that the
// insert leaves the caller's table alone. No null pointer follows the last argument, so the parser
// has to go by the count.
Parsed Parse(std::vector<const char*> _args) {
  _args.insert(_args.begin(), "dazzle");
  Parsed p;
  p.Ok = p.Value.Parse(int(_args.size()), _args.data(), p.Error);
  return p;
}

TEST(Options, GoodValuesAreRead) {
  Parsed p = Parse({"--headless", "--screen", "720x1280", "--safe-area", "0,40.5,720,1200", "--fixed-dt", "0.05",
                    "--seed", "4294967295", "--frames", "1", "--data-dir", "d", "--script", "s.script",
                    "--gallery-permission", "should-ask", "--content", "c", "--scene", "RenderTest"});
  ASSERT_TRUE(p.Ok) << p.Error;
  const Options& o = p.Value;
  EXPECT_TRUE(o.Headless);
  EXPECT_EQ(o.ScreenWidth, 720);
  EXPECT_EQ(o.ScreenHeight, 1280);
  EXPECT_TRUE(o.HasSafeArea);
  EXPECT_FLOAT_EQ(o.SafeY, 40.5f);
  EXPECT_FLOAT_EQ(o.SafeH, 1200);
  EXPECT_FLOAT_EQ(o.FixedDt, 0.05f);
  // The largest 32-bit unsigned value, 2^32 - 1, which a signed int could not hold.
  EXPECT_EQ(o.Seed, 4294967295u);
  EXPECT_EQ(o.MaxFrames, 1);
  EXPECT_EQ(o.DataDir, "d");
  EXPECT_EQ(o.GalleryPermission, "should-ask");
  EXPECT_EQ(o.Scene, "RenderTest");
  EXPECT_FALSE(o.Help);
  EXPECT_TRUE(Parse({"--help"}).Value.Help);
  // Here --safe-area comes before --screen, so the two can be compared only once all flags are
  // read. 0 + 1080 and 0 + 1920 just touch the edges, which is allowed.
  EXPECT_TRUE(Parse({"--seed", "0", "--safe-area", "0,0,1080,1920", "--screen", "1080x1920"}).Ok)
      << "a safe area as large as the screen fits, whichever flag comes first";
}

// Many rows sit just past a limit: 4294967296 is one more than the largest seed, and 1e39 fits a
// double but not a float. "0x100" is a screen of width 0, not a hexadecimal number. The safe area
// 100,0,1000,1920 ends at 100 + 1000 = 1100, beyond 1080. A flag that follows --data-dir is not
// swallowed as its value.
TEST(Options, BadValuesAreUsageErrorsNamingTheFlag) {
  struct Case {
    std::vector<const char*> Args;
    const char* Error;  // the message starts with the flag
  } cases[] = {
      {{"--frames", "abc"}, "--frames expects a whole number"},
      {{"--frames", "-1"}, "--frames expects"},
      {{"--frames", "0"}, "--frames expects"},
      {{"--frames", "10x"}, "--frames expects"},
      {{"--frames", "99999999999"}, "--frames expects"},
      {{"--frames"}, "--frames needs a value"},
      {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295, not \"-1\""},
      {{"--seed", "4294967296"}, "--seed expects"},
      {{"--seed", " 1"}, "--seed expects"},
      {{"--screen", "100x100junk"}, "--screen expects WxH"},
      {{"--screen", "0x100"}, "--screen expects"},
      {{"--screen", "100x"}, "--screen expects"},
      {{"--screen", "16385x100"}, "--screen expects"},
      {{"--fixed-dt", "0.5abc"}, "--fixed-dt expects seconds"},
      {{"--fixed-dt", "nan"}, "--fixed-dt expects"},
      {{"--fixed-dt", "0"}, "--fixed-dt expects"},
      {{"--fixed-dt", "1e39"}, "--fixed-dt expects"},
      {{"--safe-area", "nan,0,100,100"}, "--safe-area expects X,Y,W,H"},
      {{"--safe-area", "0,0,inf,100"}, "--safe-area expects"},
      {{"--safe-area", "0,0,100"}, "--safe-area expects"},
      {{"--safe-area", "0,0,100,100,5"}, "--safe-area expects"},
      {{"--safe-area", "0,0,100,100junk"}, "--safe-area expects"},
      {{"--safe-area", "-1,0,100,100"}, "--safe-area expects"},
      {{"--safe-area", "0,0,0,100"}, "--safe-area expects"},
      {{"--screen", "1080x1920", "--safe-area", "100,0,1000,1920"}, "--safe-area 100,0,1000,1920 reaches outside the 1080x1920 screen"},
      {{"--safe-area", "0,0,100,2000", "--screen", "1080x1920"}, "--safe-area 0,0,100,2000 reaches outside"},
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
      {{"--script", ""}, "--script needs a value"},
      {{"--data-dir", "--headless"}, "--data-dir needs a value"},
      {{"--gallery-permission", "maybe"}, "--gallery-permission expects granted, denied or should-ask"},
      {{"--fullscreen"}, "unknown flag --fullscreen"},
      {{"-x"}, "unknown flag -x"},
      {{"game.script"}, "unexpected argument \"game.script\""},
      {{"--real-time", "--fixed-dt", "0.1"}, "--real-time and --fixed-dt exclude each other"},
      {{"--fixed-dt", "0.1", "--real-time"}, "--real-time and --fixed-dt exclude each other"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.Args);
    std::string args;
    for (const char* a : c.Args) args += std::string(a) + " ";
    // EXPECT rather than ASSERT, so one bad row does not hide the rows after it; the joined
    // arguments tell which row failed.
    EXPECT_FALSE(p.Ok) << args;
    // rfind with position 0 can match only at the very start, so this is a prefix test and a row
    // may give just the beginning of the message.
    EXPECT_EQ(p.Error.rfind(c.Error, 0), 0u) << args << "gave: " << p.Error;
  }
}

// Real time paces and rests on the clock; a fixed step runs frames back to back. A script plays in fixed
// steps of 1/60 s unless it is told otherwise.
TEST(Options, TheFrameStepIsRealTimeWithoutAScriptOrWithRealTimeAndFixedOtherwise) {
  struct Case {
    std::vector<const char*> Args;
    // Seconds per frame, where 0 means real time.
    float Step;
  } cases[] = {
      {{}, 0},
      {{"--frames", "10"}, 0},
      {{"--script", "s"}, 1.f / 60.f},
      {{"--script", "s", "--fixed-dt", "0.25"}, 0.25f},
      {{"--fixed-dt", "0.25"}, 0.25f},
      {{"--script", "s", "--real-time"}, 0},
      {{"--real-time"}, 0},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.Args);
    ASSERT_TRUE(p.Ok) << p.Error;
    // The first row has no arguments, so Args[0] may be read only after the empty check.
    EXPECT_FLOAT_EQ(p.Value.FrameStep(), c.Step) << (c.Args.empty() ? "(none)" : c.Args[0]);
  }
  EXPECT_TRUE(Parse({"--real-time"}).Value.RealTime);
}

TEST(Options, TheSafeAreaIsCheckedAgainstTheScreenItIsPlayedOn) {
  Parsed p = Parse({"--safe-area", "0,60,1080,1800"});
  ASSERT_TRUE(p.Ok) << "without --screen the size is known only once the window is open";
  // The area ends at 0 + 1080 = 1080 and 60 + 1800 = 1860, inside 1080x1920. An empty string means
  // that it fits.
  EXPECT_EQ(p.Value.CheckSafeArea(1080, 1920), "");
  EXPECT_NE(p.Value.CheckSafeArea(366, 652).find("--safe-area 0,60,1080,1800 reaches outside the 366x652 screen"),
            std::string::npos);
  EXPECT_EQ(Parse({}).Value.CheckSafeArea(10, 10), "") << "no safe area, nothing to check";
}

TEST(Options, HelpListsEveryFlagOfTheReadmeTable) {
  std::ifstream in(std::string(DAZZLE_SOURCE_DIR) + "/README.md");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string readme = ss.str();
  // A row is a line that starts with a flag in backticks. The group stops at the first character
  // that is neither a lowercase letter nor a hyphen, so a value's placeholder after the flag is
  // left out.
  std::regex row(R"(\n\| `(--[a-z-]+)[^`]*` \|)");
  std::string help = Options::HelpText();
  int flags = 0;
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), row); it != std::sregex_iterator(); ++it) {
    std::string flag = (*it)[1];
    ++flags;
    // The spaces on both sides keep a flag from being found inside a longer one.
    EXPECT_NE(help.find("  " + flag + " "), std::string::npos) << flag << " is in the README but not in --help";
    // And the parser knows it: a missing value is the only complaint.
    Parsed p = Parse({flag.c_str()});
    // A flag that takes no value parses alone and passes. Otherwise the error must match exactly,
    // so "unknown flag" fails here.
    if (!p.Ok) {
      EXPECT_EQ(p.Error, flag + " needs a value");
    }
  }
  // An unreadable README or a changed table layout would give no matches and let the loop pass
  // without checking anything.
  EXPECT_GE(flags, 11) << "the README's flag table was not found";
}

TEST(Options, AWindowNeedsADisplayUnlessOffscreenWasAskedFor) {
  struct Case {
    // Stands in for the process environment, so the result does not depend on the machine running
    // the test.
    std::map<std::string, std::string> Env;
    std::vector<const char*> Args;
    bool Refused;
  } cases[] = {
      {{}, {}, true},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, true},
      {{}, {"--script", "a.script"}, true},
      {{}, {"--headless"}, false},
      {{}, {"--help"}, false},
      {{{"DISPLAY", ":0"}}, {}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
      {{{"SDL_VIDEODRIVER", "offscreen"}}, {}, false},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.Args);
    ASSERT_TRUE(p.Ok) << p.Error;
    // Like getenv, the lookup returns null for a variable that is not set. One that is set but
    // empty gives "", and the second row expects that to be refused too.
    std::string why = p.Value.CheckDisplay([&](const char* _name) -> const char* {
      auto it = c.Env.find(_name);
      return it == c.Env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(!why.empty(), c.Refused) << why;
    if (c.Refused) {
      EXPECT_NE(why.find("--headless"), std::string::npos) << "says how to run without a window";
      EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
    }
  }
}

}  // namespace
