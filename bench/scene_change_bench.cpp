// Real scene changes of the real game against decoding the sheets of the scene they bring in.
//
// Ours: the game as it runs (bench/HeadlessGame.h: the build's content, the main scene and its managers,
// the frame loop, a headless display) changes scene through TransitionManager::LoadScene, played frame
// by frame until the new scene has been built and drawn: the mode select to the Looks level select and
// back, and the first mode select of a fresh start (from the cover, with nothing of the game loaded yet).
// Left out, as they last a fixed time whatever the engine does: the loading panel's fades, and what the
// change does after that first frame (the scene's start point, where the level select's pager settles
// in two authored 0.05 s pauses); the whole change, to the end of its start point, is a row of its own,
// without a goal.
//
// Baseline: reading and decoding exactly the image files of the scene that comes in (found through the
// catalogue: bench/SceneSheets.h) on as many threads as the game's worker pool has, and nothing else
// (bench/SheetDecoder.h). Goal: a change within 1.3x of that.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/Comparison.h"
#include "bench/HeadlessGame.h"
#include "bench/SceneSheets.h"
#include "bench/SheetDecoder.h"

namespace {

using bench::HeadlessGame;
using bench::SceneSheets;

const char* const MODE_SELECT = "Mode Select";
const char* const LEVEL_SELECT = "LS Looks";  // where the mode select's Looks button leads
constexpr int CHANGES = 12;

struct Scenes {
  std::vector<std::string> ModeSelect, LevelSelect;
};

HeadlessGame& Game() {
  static HeadlessGame game;
  return game;
}

// Plays the way in once, noting what each scene counted as it came in.
const Scenes& Sheets() {
  static const Scenes scenes = [] {
    HeadlessGame& game = Game();
    game.Restart();
    if (!HeadlessGame::FramesUntil(HeadlessGame::Settled)) throw std::runtime_error("the game never settled");
    SceneSheets::Addresses before = SceneSheets::Counted();
    HeadlessGame::ChangeScene(MODE_SELECT);
    SceneSheets::Addresses mode = SceneSheets::Used(MODE_SELECT, before, SceneSheets::Counted());
    before = SceneSheets::Counted();
    HeadlessGame::ChangeScene(LEVEL_SELECT);
    SceneSheets::Addresses level = SceneSheets::Used(LEVEL_SELECT, before, SceneSheets::Counted());
    std::fprintf(stderr, "%s decodes: %s\n%s decodes: %s\n", MODE_SELECT, SceneSheets::Describe(mode).c_str(),
                 LEVEL_SELECT, SceneSheets::Describe(level).c_str());
    return Scenes{SceneSheets::Files(mode), SceneSheets::Files(level)};
  }();
  return scenes;
}

void Decode(benchmark::State& _state, const std::vector<std::string>& _files) {
  if (!bench::SheetDecoder::DecodeAll(_files, bench::SheetDecoder::GameWorkerThreads()))
    _state.SkipWithError("a sheet of the scene did not decode");
}

template <typename F>
double Seconds(F&& _fn) {
  auto t0 = std::chrono::steady_clock::now();
  _fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One change, against decoding: up to the new scene's first frame (the goal), and whole.
struct Rows {
  bench::Comparison Shown, Whole;
  Rows(benchmark::State& _state, const std::string& _path) : Shown(_state, _path), Whole(_state, _path + ", whole change") {}
  void Add(double _decode, double _shown, double _rest) {
    Shown.BaselineSeconds(_decode);
    Shown.OursSeconds(_shown);
    Whole.BaselineSeconds(_decode);
    Whole.OursSeconds(_shown + _rest);
  }
  void Report() {
    Whole.Report({});
    Shown.Report({.Ratio = 1.3});
  }
};

// From one scene to the other; between iterations the game goes back, untimed.
void Between(benchmark::State& _state, const char* _from, const char* _to, const std::vector<std::string>& _files) {
  Rows rows(_state, std::string("scene change: ") + _from + " -> " + _to);
  try {
    HeadlessGame::ChangeScene(_from);
    for (auto _ : _state) {
      double decode = Seconds([&] { Decode(_state, _files); });
      double shown = Seconds([&] { HeadlessGame::ShowScene(_to); });
      double rest = Seconds([&] { HeadlessGame::FinishChange(_to); });
      rows.Add(decode, shown, rest);
      HeadlessGame::ChangeScene(_from);
    }
  } catch (const std::exception& e) {
    _state.SkipWithError(e.what());
    return;
  }
  _state.counters["sheet_files"] = double(_files.size());
  _state.counters["workers"] = bench::SheetDecoder::GameWorkerThreads();
  rows.Report();
}

void BM_ModeSelectToLevelSelect(benchmark::State& _state) { Between(_state, MODE_SELECT, LEVEL_SELECT, Sheets().LevelSelect); }
void BM_LevelSelectToModeSelect(benchmark::State& _state) { Between(_state, LEVEL_SELECT, MODE_SELECT, Sheets().ModeSelect); }

// A fresh start each time: the game comes up to the cover (untimed), then the first mode select.
void BM_FirstModeSelect(benchmark::State& _state) {
  const std::vector<std::string>& files = Sheets().ModeSelect;
  Rows rows(_state, std::string("scene change: first ") + MODE_SELECT + " (from the cover, fresh start)");
  try {
    for (auto _ : _state) {
      Game().Restart();
      if (!HeadlessGame::FramesUntil(HeadlessGame::Settled)) throw std::runtime_error("the game never settled");
      double decode = Seconds([&] { Decode(_state, files); });
      double shown = Seconds([&] { HeadlessGame::ShowScene(MODE_SELECT); });
      double rest = Seconds([&] { HeadlessGame::FinishChange(MODE_SELECT); });
      rows.Add(decode, shown, rest);
    }
  } catch (const std::exception& e) {
    _state.SkipWithError(e.what());
    return;
  }
  _state.counters["sheet_files"] = double(files.size());
  _state.counters["workers"] = bench::SheetDecoder::GameWorkerThreads();
  rows.Report();
}

}  // namespace

BENCHMARK(BM_ModeSelectToLevelSelect)->Unit(benchmark::kMillisecond)->Iterations(CHANGES)->UseRealTime();
BENCHMARK(BM_LevelSelectToModeSelect)->Unit(benchmark::kMillisecond)->Iterations(CHANGES)->UseRealTime();
BENCHMARK(BM_FirstModeSelect)->Unit(benchmark::kMillisecond)->Iterations(CHANGES)->UseRealTime();
