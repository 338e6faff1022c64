// Cold start: from process start to the first presented frame that shows the cover.
//
// Ours: the real game binary, headless, with a fresh data folder (a new player) and a script that quits
// at the end of the first frame in which the cover is in and drawn ("until Cover", then "quit"); the
// script runner logs the quit on that frame, and the time is taken when that line arrives. What the game
// does after it (shutting down) is not timed.
//
// Baseline: bench/cold_start_baseline.cpp, a process that starts SDL's video and opens the same headless
// window and renderer while it decodes the sheets the cover names (found through the catalogue) on as
// many threads as the game's worker pool has (the game too decodes them while its display starts), then
// uploads them, draws each once, finishes the frame and says so. Both are timed the same way, taking
// turns. Goal: within 1.5x of the baseline and under 400 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Comparison.h"
#include "bench/SceneSheets.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::SceneSheets;
const char* const COVER = "Cover";
constexpr int STARTS = 10;

// Starts _argv[0] with stderr on a pipe, reads until a line ending with _marker arrives and returns the
// seconds from just before the start to that line; the rest of its output is drained and the process
// waited for, untimed. A negative result: no such line, or the process failed.
double SecondsUntilLine(const std::vector<std::string>& _argv, const std::string& _marker, std::string& _output) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : _argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  double seconds = -1;
  if (spawned == 0) {
    std::string line;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);) {
      for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] != '\n') {
          line += buf[i];
          continue;
        }
        if (seconds < 0 && line.size() >= _marker.size() && line.compare(line.size() - _marker.size(), _marker.size(), _marker) == 0)
          seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        _output += line + "\n";
        line.clear();
      }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
  }
  ::close(pipeFds[0]);
  return seconds;
}

struct Setup {
  fs::path Dir = fs::temp_directory_path() / ("dazzle-cold-start-" + std::to_string(::getpid()));
  fs::path Script = Dir / "cover.script";
  std::vector<std::string> Sheets;
  Setup() {
    fs::create_directories(Dir);
    std::ofstream(Script) << "until " << COVER << "\nquit\n";
    engine::Log::SetTerminalEnabled(false);
    engine::Assets::Init(DAZZLE_CONTENT_BUILD_DIR);
    SceneSheets::Addresses cover = SceneSheets::NamedBy(COVER);
    Sheets = SceneSheets::Files(cover);
    engine::Assets::Shutdown();
    std::fprintf(stderr, "%s decodes: %s\n", COVER, SceneSheets::Describe(cover).c_str());
  }
  ~Setup() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};


void BM_ColdStartToCover(benchmark::State& _state) {
  Setup setup;
  std::vector<std::string> baseline{DAZZLE_COLD_START_BASELINE, "1080", "1920"};
  baseline.insert(baseline.end(), setup.Sheets.begin(), setup.Sheets.end());
  bench::Comparison c(_state, "cold start to the cover (process start to its first frame)");
  int run = 0;
  for (auto _ : _state) {
    std::string output;
    double b = SecondsUntilLine(baseline, "shown", output);
    fs::path data = setup.Dir / ("data-" + std::to_string(run++));
    std::vector<std::string> game{DAZZLE_BINARY, "--headless", "--data-dir", data.string(), "--script", setup.Script.string()};
    double o = SecondsUntilLine(game, ": quit", output);
    std::error_code ec;
    fs::remove_all(data, ec);
    if (b < 0 || o < 0) {
      std::fputs(output.c_str(), stderr);
      _state.SkipWithError(b < 0 ? "the baseline did not show its frame" : "the game did not reach the cover");
      return;
    }
    c.BaselineSeconds(b);
    c.OursSeconds(o);
  }
  _state.counters["sheet_files"] = double(setup.Sheets.size());
  c.Report({.Ratio = 1.5, .OursMs = 400});
}

}  // namespace

BENCHMARK(BM_ColdStartToCover)->Unit(benchmark::kMillisecond)->Iterations(STARTS)->UseRealTime();
