#pragma once
// Comparison: one path of the game measured against its baseline in the same benchmark, the two taking
// turns in every iteration so that both see the same machine (caches, clocks, other load). Each side is
// timed on its own; the figures are the medians of the iterations, and the ratio is ours over baseline.
//
// Report() sets the figures as counters and, when DAZZLE_BENCH_TABLE names a file, appends one row of
// the summary table (path, goal, baseline, ours, ratio, whether the goal holds) to it; bench/run_all.sh
// prints that table after running every benchmark program. Google Benchmark may run a benchmark
// function more than once while it settles the number of iterations: the table keeps the last row of
// each path.
//
//   bench::Comparison c(_state, "scene change: Mode Select -> LS Looks");
//   for (auto _ : _state) {
//     c.Baseline([&] { DecodeSheets(); });
//     c.Ours([&] { ChangeScene(); });
//   }
//   c.Report({.Ratio = 1.3});
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// What a path must hold; a zero field is no goal.
struct Goal {
  double Ratio = 0;   // ours / baseline at most this
  double OursMs = 0;  // ours under this many milliseconds
  // Counts per iteration that must not be exceeded (see Comparison::Count); negative: no goal.
  double Allocations = -1;
  double LabelRenders = -1;
};

class Comparison {
 public:
  Comparison(benchmark::State& _state, std::string _path) : state(_state), path(std::move(_path)) {
    baseline.reserve(1024);
    ours.reserve(1024);
  }

  // Times one run of _fn (or _repeat runs, for paths too short to time one by one; the figure is per run).
  template <class F>
  void Baseline(F&& _fn, int _repeat = 1) {
    baseline.push_back(Time(_fn, _repeat));
  }
  template <class F>
  void Ours(F&& _fn, int _repeat = 1) {
    ours.push_back(Time(_fn, _repeat));
  }

  // A run timed elsewhere (a child process's own start-up, say), in seconds.
  void BaselineSeconds(double _seconds) { baseline.push_back(_seconds); }
  void OursSeconds(double _seconds) { ours.push_back(_seconds); }

  // Per-iteration counts of ours, shown beside its time and checked against the goal.
  void CountAllocations(double _perIteration) { allocations = _perIteration; }
  void CountLabelRenders(double _perIteration) { labelRenders = _perIteration; }

  double BaselineMs() const { return Median(baseline) * 1e3; }
  double OursMs() const { return Median(ours) * 1e3; }

  void Report(Goal _goal) {
    double b = BaselineMs(), o = OursMs();
    double ratio = b > 0 ? o / b : 0;
    state.counters["baseline_ms"] = b;
    state.counters["ours_ms"] = o;
    state.counters["ratio"] = ratio;
    if (allocations >= 0) state.counters["allocs_per_iteration"] = allocations;
    if (labelRenders >= 0) state.counters["label_renders_per_iteration"] = labelRenders;
    state.SetLabel(path);

    bool any = false, holds = true;
    std::string goal;
    auto need = [&](bool _met, const std::string& _text) {
      any = true;
      holds = holds && _met;
      goal += (goal.empty() ? "" : ", ") + _text;
    };
    if (_goal.Ratio > 0) need(ratio <= _goal.Ratio, "<= " + Format(_goal.Ratio, "x"));
    if (_goal.OursMs > 0) need(o < _goal.OursMs, "< " + Format(_goal.OursMs, " ms"));
    if (_goal.Allocations >= 0) need(allocations >= 0 && allocations <= _goal.Allocations, Format(_goal.Allocations, " allocs"));
    if (_goal.LabelRenders >= 0)
      need(labelRenders >= 0 && labelRenders <= _goal.LabelRenders, Format(_goal.LabelRenders, " label renders"));
    std::string oursText = Duration(o);
    if (allocations >= 0) oursText += ", " + Format(allocations, " allocs");
    if (labelRenders >= 0) oursText += ", " + Format(labelRenders, " label renders");
    Row(path, any ? goal : "-", Duration(b), oursText, Format(ratio, "x"), any ? (holds ? "yes" : "NO") : "-");
  }

 private:
  template <class F>
  static double Time(F& _fn, int _repeat) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < _repeat; ++i) _fn();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count() / std::max(1, _repeat);
  }

  static double Median(std::vector<double> _v) {
    if (_v.empty()) return 0;
    std::nth_element(_v.begin(), _v.begin() + long(_v.size() / 2), _v.end());
    return _v[_v.size() / 2];
  }

  static std::string Format(double _v, const char* _unit) {
    char buf[64];
    if (_v == 0 || (_v >= 0.01 && _v < 1e6)) std::snprintf(buf, sizeof buf, "%.3g%s", _v, _unit);
    else std::snprintf(buf, sizeof buf, "%.2e%s", _v, _unit);
    return buf;
  }

  static std::string Duration(double _ms) {
    if (_ms >= 1) return Format(_ms, " ms");
    if (_ms >= 1e-3) return Format(_ms * 1e3, " us");
    return Format(_ms * 1e6, " ns");
  }

  static void Row(const std::string& _path, const std::string& _goal, const std::string& _baseline,
                  const std::string& _ours, const std::string& _ratio, const std::string& _holds) {
    const char* file = std::getenv("DAZZLE_BENCH_TABLE");
    if (!file || !*file) return;
    if (FILE* f = std::fopen(file, "a")) {
      std::fprintf(f, "%s\t%s\t%s\t%s\t%s\t%s\n", _path.c_str(), _goal.c_str(), _baseline.c_str(), _ours.c_str(),
                   _ratio.c_str(), _holds.c_str());
      std::fclose(f);
    }
  }

  benchmark::State& state;
  std::string path;
  std::vector<double> baseline, ours;
  double allocations = -1, labelRenders = -1;
};

}  // namespace bench
