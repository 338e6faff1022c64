#include <benchmark/benchmark.h>
// Placeholder until the core frame benchmark lands with the object tree.
static void BM_Empty(benchmark::State& state) { for (auto _ : state) benchmark::DoNotOptimize(0); }
BENCHMARK(BM_Empty);
