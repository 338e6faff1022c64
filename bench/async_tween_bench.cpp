// Sections: one frame of tasks and tweens, its baseline, object destruction.
//
// One frame of the game's busiest steady state for the task and tween libraries: 500 running tweens,
// 50 looping sequences and 200 tasks (150 waiting on NextFrame, 50 on a 0.1 s Delay), against a baseline
// that does only the unavoidable work of such a frame: the same eased values written through
// std::function setters and a bare coroutine resumption for every task that is due (150 every frame, 50
// every sixth). The two take turns in one benchmark.
//
// Every heap allocation is counted (app/AllocationCount counts every operator new); the steady-state
// frames of the libraries must report 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <coroutine>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "app/AllocationCount.h"
#include "bench/Comparison.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

// ---------------------------------------------------------------------------------------------------
// Allocation counting

// The replacements below pair malloc with free on purpose; GCC cannot see that they replace the
// standard pair and warns at every inlined delete.


namespace {

using namespace engine;

constexpr float STEP = 1.f / 60.f;
constexpr int TWEENS = 500;
constexpr int SEQUENCES = 50;
constexpr int FRAME_TASKS = 150;
constexpr int DELAY_TASKS = 50;
constexpr int WARM_UP_FRAMES = 120;

// ---------------------------------------------------------------------------------------------------
// The libraries

Task<> EveryFrame(int& _counter) {
  for (;;) {
    co_await NextFrame();
    ++_counter;
  }
}

Task<> EveryTenthOfASecond(int& _counter) {
  for (;;) {
    co_await Delay(0.1);
    ++_counter;
  }
}

struct Scene {
  std::vector<float> Values = std::vector<float>(TWEENS + 2 * SEQUENCES);
  int Ticks = 0;
  int Callbacks = 0;

  Scene() {
    TweenManager::Reset();
    TaskScheduler::Reset();
    TweenManager::SetCapacity(TWEENS + 2 * SEQUENCES, SEQUENCES);
    for (int i = 0; i < TWEENS; ++i) {
      float* v = &Values[i];
      TweenManager::To<float>([v] { return *v; }, [v](float _x) { *v = _x; }, 1.f, 0.5f + 0.01f * float(i % 50))
          .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
          .SetEase(i % 3 ? Ease::OutQuad : Ease::InOutSine)
          .SetTarget(uint64_t(i + 1));
    }
    // Each sequence: a callback, two moves and an interval, looping for ever (the level-select emitters).
    for (int i = 0; i < SEQUENCES; ++i) {
      float* a = &Values[TWEENS + 2 * i];
      float* b = a + 1;
      Sequence s = TweenManager::CreateSequence();
      s.AppendCallback([this] { ++Callbacks; })
          .Append(TweenManager::To<float>([a] { return *a; }, [a](float _x) { *a = _x; }, 1.f, 0.4f))
          .Join(TweenManager::To<float>([b] { return *b; }, [b](float _x) { *b = _x; }, 2.f, 0.3f))
          .AppendInterval(0.1f)
          .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart);
    }
    for (int i = 0; i < FRAME_TASKS; ++i) EveryFrame(Ticks).Forget();
    for (int i = 0; i < DELAY_TASKS; ++i) EveryTenthOfASecond(Ticks).Forget();
  }
  ~Scene() {
    TweenManager::Reset();
    TaskScheduler::Reset();
  }

  static void Frame() {
    Time::Advance(STEP);
    TaskScheduler::RunUpdatePhase();
    TweenManager::Update();
    TaskScheduler::RunEndOfFrame();
  }
};

// ---------------------------------------------------------------------------------------------------
// Baseline: the same number of eased writes through std::function setters and of coroutine resumptions,
// with no scheduling, timing or bookkeeping at all.

struct BareCoroutine {
  struct promise_type {
    BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> Handle;
};

BareCoroutine Counting(int& _counter) {
  for (;;) {
    co_await std::suspend_always{};
    ++_counter;
  }
}

struct BaselineFrame {
  static constexpr int WRITES = TWEENS + 2 * SEQUENCES;
  std::vector<float> Values = std::vector<float>(WRITES);
  std::vector<std::function<void(float)>> Setters;
  std::vector<float> Elapsed = std::vector<float>(WRITES, 0.f);
  std::vector<float> Durations = std::vector<float>(WRITES);
  std::vector<Ease> Eases = std::vector<Ease>(WRITES);
  std::vector<std::coroutine_handle<>> EveryFrame, Delayed;
  double Now = 0, DelayedDue = 0.1;
  int Ticks = 0;

  BaselineFrame() {
    for (int i = 0; i < WRITES; ++i) {
      float* v = &Values[size_t(i)];
      Setters.emplace_back([v](float _x) { *v = _x; });
      Durations[size_t(i)] = 0.5f + 0.01f * float(i % 50);
      Eases[size_t(i)] = i % 3 ? Ease::OutQuad : Ease::InOutSine;  // the same curves as the tweens
    }
    for (int i = 0; i < FRAME_TASKS; ++i) EveryFrame.push_back(Counting(Ticks).Handle);
    for (int i = 0; i < DELAY_TASKS; ++i) Delayed.push_back(Counting(Ticks).Handle);
  }
  ~BaselineFrame() {
    for (std::coroutine_handle<> h : EveryFrame) h.destroy();
    for (std::coroutine_handle<> h : Delayed) h.destroy();
  }
  void Frame() {
    Now += STEP;
    for (std::coroutine_handle<> h : EveryFrame) h.resume();
    if (Now + 1e-9 >= DelayedDue) {
      for (std::coroutine_handle<> h : Delayed) h.resume();
      DelayedDue += 0.1;
    }
    for (size_t i = 0; i < size_t(WRITES); ++i) {
      Elapsed[i] += STEP;
      if (Elapsed[i] >= Durations[i]) Elapsed[i] -= Durations[i];
      Setters[i](EaseValue(Eases[i], Elapsed[i] / Durations[i]));
    }
    benchmark::DoNotOptimize(Values.data());
    benchmark::DoNotOptimize(Ticks);
  }
};

void BM_TasksAndTweensFrame(benchmark::State& _state) {
  Log::SetTerminalEnabled(false);
  Time::Reset();
  Time::SetFixedDelta(STEP);
  Scene scene;
  BaselineFrame baseline;
  for (int i = 0; i < WARM_UP_FRAMES; ++i) Scene::Frame(), baseline.Frame();
  bench::Comparison c(_state, "tasks and tweens frame: 500 tweens, 50 sequences, 200 tasks");
  long allocated = 0, frames = 0;
  for (auto _ : _state) {
    c.Baseline([&] { baseline.Frame(); });
    c.Ours([&] {
      long before = AllocationCount();
      Scene::Frame();
      allocated += AllocationCount() - before;
    });
    ++frames;
  }
  _state.counters["tweens"] = TweenManager::ActiveTweenCount();
  _state.counters["sequences"] = TweenManager::ActiveSequenceCount();
  _state.counters["waiting_tasks"] = TaskScheduler::WaitingCount();
  c.CountAllocations(frames ? double(allocated) / double(frames) : 0);
  c.Report({.Allocations = 0});
  Log::SetTerminalEnabled(true);
}

// ---------------------------------------------------------------------------------------------------
// Object destruction: the object tree asks the tweens about every object and component it destroys,
// nearly always about one that has no tween. Baseline: one look at each slot's key.

void BM_TargetDestroyedWithoutTweens(benchmark::State& _state) {
  Log::SetTerminalEnabled(false);
  Time::Reset();
  Time::SetFixedDelta(STEP);
  Scene scene;
  Scene::Frame();
  std::vector<uint64_t> keys(TWEENS + 3 * SEQUENCES);
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = i + 1;
  uint64_t key = 1'000'000;
  constexpr int BATCH = 1000;  // far too short to time one by one
  bench::Comparison c(_state, "tween lookup of a destroyed object without tweens");
  for (auto _ : _state) {
    c.Baseline([&] {
      benchmark::DoNotOptimize(keys.data());
      auto it = std::find(keys.begin(), keys.end(), ++key);
      benchmark::DoNotOptimize(it);
    }, BATCH);
    c.Ours([&] { TweenManager::OnTargetDestroyed(++key); }, BATCH);
  }
  c.Report({});
  Log::SetTerminalEnabled(true);
}

BENCHMARK(BM_TargetDestroyedWithoutTweens);
BENCHMARK(BM_TasksAndTweensFrame);

}  // namespace
