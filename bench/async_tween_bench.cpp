// Sections: allocation counting, one frame of tasks and tweens, its baseline, object destruction.
//
// One frame of the game's busiest steady state for the task and tween libraries: 500 running tweens,
// 50 looping sequences and 200 tasks (150 waiting on NextFrame, 50 on Delay), against a baseline that
// does only the unavoidable work of such a frame: the same 500 eased values written through std::function
// setters and 200 bare coroutine resumptions.
//
// Every heap allocation is counted (global operator new is replaced below); the steady-state frames of
// both benchmarks must report allocs_per_frame = 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <coroutine>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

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
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t _size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(_size ? _size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t _size) { return operator new(_size); }
void* operator new(std::size_t _size, std::align_val_t _align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = std::size_t(_align);
  if (void* p = std::aligned_alloc(a, (_size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t _size, std::align_val_t _align) { return operator new(_size, _align); }
void operator delete(void* _p) noexcept { std::free(_p); }
void operator delete[](void* _p) noexcept { std::free(_p); }
void operator delete(void* _p, std::size_t) noexcept { std::free(_p); }
void operator delete[](void* _p, std::size_t) noexcept { std::free(_p); }
void operator delete(void* _p, std::align_val_t) noexcept { std::free(_p); }
void operator delete[](void* _p, std::align_val_t) noexcept { std::free(_p); }
void operator delete(void* _p, std::size_t, std::align_val_t) noexcept { std::free(_p); }
void operator delete[](void* _p, std::size_t, std::align_val_t) noexcept { std::free(_p); }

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

void BM_TasksAndTweensFrame(benchmark::State& _state) {
  Log::SetTerminalEnabled(false);
  Time::Reset();
  Time::SetFixedDelta(STEP);
  Scene scene;
  for (int i = 0; i < WARM_UP_FRAMES; ++i) Scene::Frame();
  long before = allocations.load();
  long frames = 0;
  for (auto _ : _state) {
    Scene::Frame();
    ++frames;
  }
  long allocated = allocations.load() - before;
  _state.counters["allocs_per_frame"] = frames ? double(allocated) / double(frames) : 0;
  _state.counters["tweens"] = TweenManager::ActiveTweenCount();
  _state.counters["sequences"] = TweenManager::ActiveSequenceCount();
  _state.counters["waiting_tasks"] = TaskScheduler::WaitingCount();
  benchmark::DoNotOptimize(scene.Values.data());
  Log::SetTerminalEnabled(true);
}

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

void BM_BaselineFrame(benchmark::State& _state) {
  constexpr int WRITES = TWEENS + 2 * SEQUENCES;
  std::vector<float> values(WRITES);
  std::vector<std::function<void(float)>> setters;
  std::vector<float> elapsed(WRITES, 0.f);
  std::vector<float> durations(WRITES);
  std::vector<Ease> eases(WRITES);
  for (int i = 0; i < WRITES; ++i) {
    float* v = &values[i];
    setters.emplace_back([v](float _x) { *v = _x; });
    durations[i] = 0.5f + 0.01f * float(i % 50);
    eases[i] = i % 3 ? Ease::OutQuad : Ease::InOutSine;  // the same curves as the tweens
  }
  int ticks = 0;
  std::vector<std::coroutine_handle<>> handles;
  for (int i = 0; i < FRAME_TASKS + DELAY_TASKS; ++i) handles.push_back(Counting(ticks).Handle);
  long before = allocations.load();
  long frames = 0;
  for (auto _ : _state) {
    for (std::coroutine_handle<> h : handles) h.resume();
    for (int i = 0; i < WRITES; ++i) {
      elapsed[i] += STEP;
      if (elapsed[i] >= durations[i]) elapsed[i] -= durations[i];
      setters[i](EaseValue(eases[i], elapsed[i] / durations[i]));
    }
    ++frames;
  }
  long allocated = allocations.load() - before;
  _state.counters["allocs_per_frame"] = frames ? double(allocated) / double(frames) : 0;
  benchmark::DoNotOptimize(values.data());
  benchmark::DoNotOptimize(ticks);
  for (std::coroutine_handle<> h : handles) h.destroy();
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
  uint64_t key = 1'000'000;
  for (auto _ : _state) TweenManager::OnTargetDestroyed(++key);
  Log::SetTerminalEnabled(true);
}

void BM_BaselineKeyScan(benchmark::State& _state) {
  std::vector<uint64_t> keys(TWEENS + 3 * SEQUENCES);
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = i + 1;
  uint64_t key = 1'000'000;
  for (auto _ : _state) {
    benchmark::DoNotOptimize(keys.data());
    auto it = std::find(keys.begin(), keys.end(), ++key);
    benchmark::DoNotOptimize(it);
  }
}

BENCHMARK(BM_BaselineKeyScan);
BENCHMARK(BM_TargetDestroyedWithoutTweens);

// Repetitions give the median per frame (the aggregates include it).
BENCHMARK(BM_BaselineFrame)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TasksAndTweensFrame)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
