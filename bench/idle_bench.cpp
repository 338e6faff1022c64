// Sections: processes and their CPU time; the game's and the baselines' runs; the paths.
//
// What a screen costs per second of real time, in CPU-seconds (user and system, every thread of the
// process), as a player's device pays it:
//   a static screen (the mode select, after its scene change)   the real game in real time (--real-time
//        script that waits there), against bench/idle_baseline.cpp drawing only when the window asks;
//        goal: at most 0.05 CPU-s/s
//   the animated cover (tweens run for ever)                    the same, waiting at the cover, against
//        idle_baseline presenting a static texture every frame; goal: at most what that program costs
// each headless and, when a display is there (DISPLAY, e.g. under Xvfb), in a window. Each figure is a
// window of DAZZLE_IDLE_SECONDS (default 5) taken once the screen has settled; baseline and game run one
// after the other, never at the same time. The rows join the summary table of bench/run_all.sh (figures
// in CPU-s/s, not milliseconds).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---- processes and their CPU time ----

class Process {
 public:
  // Starts _argv with stdout and stderr into _log.
  Process(const std::vector<std::string>& _argv, const fs::path& _log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, _log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : _argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() { Stop(); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Running() {
    if (pid <= 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return false;
    }
    return true;
  }
  // CPU-seconds used so far by every thread of the process.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::atof(f.c_str());
      if (i == 15) stime = std::atof(f.c_str());
    }
    return (utime + stime) / double(::sysconf(_SC_CLK_TCK));
  }
  void Stop() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
  }

 private:
  pid_t pid = -1;
};

std::string ReadText(const fs::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

double WindowSeconds() {
  const char* v = std::getenv("DAZZLE_IDLE_SECONDS");
  double s = v ? std::atof(v) : 0;
  return s > 0 ? s : 5;
}

// CPU-s/s of a process over the measuring window, once _ready holds and _settle seconds have passed;
// negative when it did not get ready within a minute or ended early.
template <class Ready>
double CpuPerSecond(Process& _p, Ready _ready, double _settle) {
  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!_ready()) {
    if (!_p.Running() || Clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(_settle));
  double cpu0 = _p.CpuSeconds();
  auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(WindowSeconds()));
  double cpu1 = _p.CpuSeconds();
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  if (!_p.Running() || cpu0 < 0 || cpu1 < 0) return -1;
  return (cpu1 - cpu0) / wall;
}

// ---- the game's and the baselines' runs ----

struct Run {
  fs::path Dir = fs::temp_directory_path() / ("dazzle-idle-" + std::to_string(::getpid()));
  Run() { fs::create_directories(Dir); }
  ~Run() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

enum class Screen { ModeSelect, Cover };

// The game in real time, waiting at _screen; the figure starts once it is there and settled.
double Game(Screen _screen, bool _window, std::string& _log) {
  Run run;
  fs::path ready = run.Dir / "ready.png";
  std::ofstream script(run.Dir / "idle.script");
  // A first start asks for the birthday over the cover: declined, as a player would to get on.
  script << "until Cover/Start\nuntil Age/Card/Cancel\ntap Age/Card/Cancel\nuntil-gone Age\n";
  if (_screen == Screen::ModeSelect)
    script << "until-gone Click Blocker\ntap Start\nuntil Mode Select/Looks\nuntil-gone Click Blocker\nuntil-gone Loading\n";
  script << "screenshot " << ready.string() << "\nwait 3600\n";
  script.close();
  std::vector<std::string> argv{DAZZLE_BINARY, "--real-time", "--data-dir", (run.Dir / "data").string(), "--script",
                                (run.Dir / "idle.script").string()};
  if (!_window) argv.insert(argv.begin() + 1, "--headless");
  Process p(argv, run.Dir / "log.txt");
  double figure = CpuPerSecond(p, [&] { return fs::exists(ready); }, 2.0);
  p.Stop();
  _log = ReadText(run.Dir / "log.txt");
  return figure;
}

double Baseline(const char* _mode, bool _window, std::string& _log) {
  Run run;
  std::vector<std::string> argv{DAZZLE_IDLE_BASELINE, _mode, _window ? "0" : "1080", _window ? "0" : "1920"};
  if (!_window) argv.push_back("--headless");
  Process p(argv, run.Dir / "log.txt");
  double figure = CpuPerSecond(p, [&] { return ReadText(run.Dir / "log.txt").find("ready") != std::string::npos; }, 1.0);
  p.Stop();
  _log = ReadText(run.Dir / "log.txt");
  return figure;
}

// ---- the paths ----

std::string Figure(double _v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f CPU-s/s", _v);
  return buf;
}

// One row of bench/run_all.sh's table, in its tab-separated form.
void Row(const std::string& _path, const std::string& _goal, double _baseline, double _ours, bool _holds) {
  const char* file = std::getenv("DAZZLE_BENCH_TABLE");
  if (!file || !*file) return;
  char ratio[32];
  if (_baseline > 0) std::snprintf(ratio, sizeof ratio, "%.3gx", _ours / _baseline);
  else std::snprintf(ratio, sizeof ratio, "-");
  if (FILE* f = std::fopen(file, "a")) {
    std::fprintf(f, "%s\t%s\t%s\t%s\t%s\t%s\n", _path.c_str(), _goal.c_str(), Figure(_baseline).c_str(), Figure(_ours).c_str(),
                 ratio, _holds ? "yes" : "NO");
    std::fclose(f);
  }
}

constexpr double STATIC_GOAL = 0.05;  // CPU-s/s

void Measure(benchmark::State& _state, Screen _screen, bool _window) {
  if (_window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    _state.SkipWithError("no display (run under Xvfb for the window's figures)");
    return;
  }
  const bool still = _screen == Screen::ModeSelect;
  const char* mode = still ? "on-change" : "every-frame";
  double baseline = 0, ours = 0;
  std::string log;
  for (auto _ : _state) {
    baseline = Baseline(mode, _window, log);
    if (baseline < 0) {
      std::fputs(log.c_str(), stderr);
      _state.SkipWithError("the baseline did not run");
      return;
    }
    ours = Game(_screen, _window, log);
    if (ours < 0) {
      std::fputs(log.c_str(), stderr);
      _state.SkipWithError("the game did not reach its screen");
      return;
    }
  }
  _state.counters["baseline_cpu_per_s"] = baseline;
  _state.counters["ours_cpu_per_s"] = ours;
  std::string where = _window ? "window" : "headless";
  if (still) {
    _state.SetLabel("static mode select, " + where);
    Row("static screen (mode select), " + where + ", real time", "<= 0.05 CPU-s/s", baseline, ours, ours <= STATIC_GOAL);
  } else {
    _state.SetLabel("animated cover, " + where);
    Row("animated cover, " + where + ", real time", "<= 1x a 60 Hz SDL program", baseline, ours, ours <= baseline);
  }
}

void BM_StaticScreenHeadless(benchmark::State& _state) { Measure(_state, Screen::ModeSelect, false); }
void BM_StaticScreenWindow(benchmark::State& _state) { Measure(_state, Screen::ModeSelect, true); }
void BM_AnimatedCoverHeadless(benchmark::State& _state) { Measure(_state, Screen::Cover, false); }
void BM_AnimatedCoverWindow(benchmark::State& _state) { Measure(_state, Screen::Cover, true); }

}  // namespace

BENCHMARK(BM_StaticScreenHeadless)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StaticScreenWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_AnimatedCoverHeadless)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_AnimatedCoverWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
