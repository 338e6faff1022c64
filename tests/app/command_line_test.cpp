// The real executable: usage errors, --help, a missing display or sound card, and how a script run ends
// when it is refused or cut short. Each case starts `dazzle` as a person would, from a shell.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int Code = -1;
  std::string Out, Err;
};

std::string ReadText(const fs::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int Count(const std::string& _text, const std::string& _piece) {
  int n = 0;
  for (size_t at = _text.find(_piece); at != std::string::npos; at = _text.find(_piece, at + 1)) ++n;
  return n;
}

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dazzle-command-line-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs `[_env] dazzle _args` in the temporary folder; _env is a prefix for env(1) ("-u DISPLAY X=1").
  // `timeout` bounds a run that would never end, so a regression fails instead of hanging the suite.
  Outcome Dazzle(const std::string& _args, const std::string& _env = "SDL_AUDIODRIVER=dummy") {
    std::string cmd = "cd '" + dir.string() + "' && timeout 120 env " + _env + " '" + DAZZLE_BINARY + "' " + _args +
                      " > out.txt 2> err.txt";
    Outcome r;
    int status = std::system(cmd.c_str());
    r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = ReadText(dir / "out.txt");
    r.Err = ReadText(dir / "err.txt");
    return r;
  }
  std::string DataDir() const { return "--data-dir '" + (dir / "data").string() + "'"; }

  fs::path dir;
};

TEST_F(CommandLine, MistakesExitWithTwoNamingTheFlag) {
  struct Case {
    std::string Args;
    const char* Error;
  } cases[] = {
      {"--frames abc", "dazzle: --frames expects a whole number"},
      {"--frames -1", "dazzle: --frames expects"},
      {"--seed -1", "dazzle: --seed expects"},
      {"--screen 100x100junk", "dazzle: --screen expects"},
      {"--fixed-dt 0.5abc", "dazzle: --fixed-dt expects"},
      {"--safe-area nan,0,10,10", "dazzle: --safe-area expects"},
      {"--data-dir ''", "dazzle: --data-dir needs a value"},
      {"--fullscreen", "dazzle: unknown flag --fullscreen"},
      // Without --screen the screen's size is known once it is open: 1080x1920 headless.
      {"--safe-area 0,0,1081,1920", "dazzle: --safe-area 0,0,1081,1920 reaches outside the 1080x1920 screen"},
  };
  for (const Case& c : cases) {
    Outcome r = Dazzle("--headless --frames 1 " + DataDir() + " " + c.Args);
    EXPECT_EQ(r.Code, 2) << c.Args << "\n" << r.Err;
    EXPECT_NE(r.Err.find(c.Error), std::string::npos) << c.Args << "\n" << r.Err;
    EXPECT_NE(r.Err.find("dazzle --help"), std::string::npos) << "points at the help";
  }
}

TEST_F(CommandLine, HelpListsEveryFlagWithItsMeaningAndExitsZero) {
  Outcome r = Dazzle("--help", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.Code, 0) << r.Err;
  for (const char* piece : {"--headless", "--screen WxH", "--safe-area X,Y,W,H", "--data-dir DIR", "--gallery-permission",
                            "--script FILE", "--fixed-dt SECONDS", "--real-time", "--seed N", "--frames N", "--content DIR",
                            "--scene NAME", "the persistent data folder"})
    EXPECT_NE(r.Out.find(piece), std::string::npos) << piece;
  EXPECT_EQ(r.Err, "");
}

TEST_F(CommandLine, WithoutADisplayAWindowIsRefusedInOneLine) {
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  Outcome r = Dazzle("--frames 1 " + DataDir(), noDisplay);
  EXPECT_NE(r.Code, 0);
  EXPECT_EQ(Count(r.Err, "\n"), 1) << r.Err;
  EXPECT_EQ(r.Err.rfind("dazzle: no display", 0), 0u) << r.Err;
  EXPECT_NE(r.Err.find("--headless"), std::string::npos) << r.Err;
  EXPECT_FALSE(fs::exists(dir / "data")) << "nothing was started";

  Outcome headless = Dazzle("--headless --frames 1 " + DataDir(), noDisplay);
  EXPECT_EQ(headless.Code, 0) << headless.Err;
  Outcome offscreen = Dazzle("--frames 1 " + DataDir(), "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(offscreen.Code, 0) << "SDL_VIDEODRIVER=offscreen asks for offscreen\n" << offscreen.Err;
}

// The driver SDL picks by itself (no SDL_AUDIODRIVER, not headless): on a machine without a sound card
// one notice says so and ALSA's own search messages stay out of the output.
TEST_F(CommandLine, WithoutASoundCardTheGameSaysSoOnceAndAlsaStaysQuiet) {
  Outcome r = Dazzle("--frames 2 " + DataDir(), "-u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(r.Err.find("ALSA lib"), std::string::npos) << r.Err;
  if (r.Err.find("Audio open:") != std::string::npos) GTEST_SKIP() << "this machine has an audio device";
  EXPECT_EQ(Count(r.Err, "no audio device: playing silent"), 1) << r.Err;
  EXPECT_EQ(Count(r.Err, "[error]"), 0) << "no sound card is not an error\n" << r.Err;
}

TEST_F(CommandLine, AScriptThatDoesNotParseIsReportedOnceShortAndEscaped) {
  std::ofstream(dir / "bad.script") << "until Start\ntapp\x1b[2J" << std::string(1000000, 'a') << "\n";
  Outcome r = Dazzle("--headless " + DataDir() + " --script bad.script");
  EXPECT_EQ(r.Code, 2);
  EXPECT_EQ(Count(r.Err, "bad.script:2: unknown command 'tapp\\x1b[2Jaaa"), 1) << r.Err.substr(0, 400);
  EXPECT_LT(r.Err.size(), 1000u) << "the line is not echoed whole";
  EXPECT_EQ(r.Err.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";
}

// SDL turns SIGTERM into a quit; a script it interrupts, even on its last command, did not pass.
TEST_F(CommandLine, AScriptRunEndedBySigtermFails) {
  std::ofstream(dir / "long.script") << "until Cover/Start\nscreenshot started.png\nwait 3600\n";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    std::string data = (dir / "data").string(), log = (dir / "log.txt").string();
    if (!std::freopen(log.c_str(), "w", stderr)) ::_exit(127);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::execl(DAZZLE_BINARY, DAZZLE_BINARY, "--headless", "--data-dir", data.c_str(), "--script", "long.script",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The screenshot is written at the end of the frame in which the runner moves on to the last command.
  int status = 0;
  bool exited = false;
  for (int i = 0; i < 6000 && !fs::exists(dir / "started.png"); ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(exited) << ReadText(dir / "log.txt");
  ASSERT_TRUE(fs::exists(dir / "started.png"));
  ::kill(child, SIGTERM);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::string log = ReadText(dir / "log.txt");
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself\n" << log;
  EXPECT_EQ(WEXITSTATUS(status), 1) << log;
  EXPECT_NE(log.find("long.script:3: wait 3600: the run was cut short"), std::string::npos) << log;
}

// The settled mode select changes nothing: frames that pass there draw nothing. Two scripted runs (fixed
// steps repeat exactly) differ only by 120 frames at the end; the game's last line counts both.
TEST_F(CommandLine, FramesAtAStillScreenDrawNothing) {
  const std::string toModeSelect = "until Cover/Start\nuntil Age/Card/Cancel\ntap Age/Card/Cancel\nuntil-gone Age\ntap Start\nuntil Mode Select/Looks\nuntil-gone Loading\n"
                                   "until-gone Click Blocker\nwait 1\n";
  std::ofstream(dir / "short.script") << toModeSelect << "quit\n";
  std::ofstream(dir / "long.script") << toModeSelect << "frames 120\nquit\n";
  auto counts = [&](const std::string& _script, int& _frames, int& _drawn) {
    fs::remove_all(dir / "data");
    Outcome r = Dazzle("--headless --screen 360x640 --seed 1 " + DataDir() + " --script " + _script);
    EXPECT_EQ(r.Code, 0) << r.Err;
    size_t at = r.Err.find("stopped after ");
    ASSERT_NE(at, std::string::npos) << r.Err;
    ASSERT_EQ(std::sscanf(r.Err.c_str() + at, "stopped after %d frames, %d drawn", &_frames, &_drawn), 2) << r.Err;
  };
  int shortFrames = 0, shortDrawn = 0, longFrames = 0, longDrawn = 0;
  counts("short.script", shortFrames, shortDrawn);
  counts("long.script", longFrames, longDrawn);
  EXPECT_EQ(longFrames - shortFrames, 120);
  EXPECT_EQ(longDrawn, shortDrawn) << "no frame at the still mode select was drawn";
  EXPECT_GT(shortDrawn, 0);
}

// On the clock the game rests at a still screen; a SIGTERM there still ends the run at once, failing the
// script it cut short.
TEST_F(CommandLine, ARealTimeRunRestingAtAStillScreenEndsOnSigterm) {
  std::ofstream(dir / "rest.script") << "until Cover/Start\nuntil Age/Card/Cancel\ntap Age/Card/Cancel\nuntil-gone Age\ntap Start\nuntil Mode Select/Looks\nuntil-gone Loading\n"
                                        "until-gone Click Blocker\nscreenshot resting.png\nwait 3600\n";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    std::string data = (dir / "data").string(), log = (dir / "log.txt").string();
    if (!std::freopen(log.c_str(), "w", stderr)) ::_exit(127);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::execl(DAZZLE_BINARY, DAZZLE_BINARY, "--headless", "--screen", "360x640", "--real-time", "--data-dir",
            data.c_str(), "--script", "rest.script", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  bool exited = false;
  for (int i = 0; i < 6000 && !fs::exists(dir / "resting.png"); ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(exited) << ReadText(dir / "log.txt");
  ASSERT_TRUE(fs::exists(dir / "resting.png"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // into the rest
  ::kill(child, SIGTERM);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::string log = ReadText(dir / "log.txt");
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself\n" << log;
  EXPECT_EQ(WEXITSTATUS(status), 1) << log;
  EXPECT_NE(log.find("rest.script:10: wait 3600: the run was cut short"), std::string::npos) << log;
}

}  // namespace
