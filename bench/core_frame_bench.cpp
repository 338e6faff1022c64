// Sections: the engine's frame, the baseline's frame, the comparison.
//
// One frame of the engine core under a realistic load: 5,000 objects (a tenth with a per-frame
// component), 500 running position tweens, 50 looping scale sequences and 200 tasks waiting on the next
// frame or a 0.05 s delay. The baseline does the work such a frame cannot avoid, the way any engine
// must do it: a virtual Update on each of the 500 components, the same 550 eased values (same curves,
// durations and loops) written into the objects' fields, and a real coroutine resumption for every task
// that is due (150 every frame, 50 every third), its delay checked against the clock. The ratio shows what
// the object tree, handles, scheduler and tween bookkeeping add. Allocations per steady frame of the
// engine are counted (app/AllocationCount counts every operator new).
#include <benchmark/benchmark.h>


#include <atomic>
#include <coroutine>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/AllocationCount.h"
#include "bench/Comparison.h"
#include "engine/Engine.h"
#include "engine/async/Async.h"
#include "engine/core/ComponentSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace engine;

constexpr float STEP = 1.f / 60.f;
constexpr int ROOTS = 50, CHILDREN = 99;
constexpr int TWEENS = 500, SEQUENCES = 50, FRAME_TASKS = 150, DELAY_TASKS = 50;
constexpr float TWEEN_TIME = 2.f, DELAY = 0.05f;
constexpr float SCALE_UP = 0.5f, SCALE_HOLD = 0.25f, SCALE_DOWN = 0.5f;

// ---- the engine's frame ----

class Spinner : public Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += Time::DeltaTime() * 10.f; }
};

Task<> WaitFrames() {
  for (;;) co_await NextFrame();
}

Task<> WaitDelays() {
  for (;;) co_await Delay(DELAY);
}

struct World {
  std::vector<GameObject*> Roots;
  World() {
    Log::SetTerminalEnabled(false);
    SceneManager::Init();
    FrameLoop::Reset();
    ComponentSystem::Reset();
    TaskScheduler::Reset();
    TweenManager::Reset();
    Engine::InstallSystems();
    Time::Reset();
    Time::SetFixedDelta(STEP);
    TweenManager::SetCapacity(TWEENS, SEQUENCES);
    int made = 0;
    for (int r = 0; r < ROOTS; ++r) {
      GameObject* root = GameObject::Create("Root");
      Roots.push_back(root);
      for (int c = 0; c < CHILDREN; ++c, ++made) {
        GameObject* o = GameObject::Create("Child", root);
        if (made % 10 == 0) o->AddComponent<Spinner>();
        if (made < TWEENS) tweens::DoAnchorPos(o->Transform(), {100, 100}, TWEEN_TIME).SetLoops(-1, LoopType::Yoyo);
      }
    }
    for (int s = 0; s < SEQUENCES; ++s) {
      RectTransform* t = Roots[size_t(s)]->Transform();
      TweenManager::CreateSequence()
          .Append(tweens::DoScale(t, 1.2f, SCALE_UP))
          .AppendInterval(SCALE_HOLD)
          .Append(tweens::DoScale(t, 1.f, SCALE_DOWN))
          .SetLoops(-1);
    }
    for (int i = 0; i < FRAME_TASKS; ++i) WaitFrames().Forget();
    for (int i = 0; i < DELAY_TASKS; ++i) WaitDelays().Forget();
    for (int i = 0; i < 120; ++i) FrameLoop::RunFrame(STEP);  // settle: first Starts, first loops
  }
  ~World() {
    TweenManager::Reset();
    TaskScheduler::Reset();
    SceneManager::Shutdown();
    Time::SetFixedDelta(0);
  }
};

// ---- the baseline's frame ----

struct Behaviour {
  virtual ~Behaviour() = default;
  virtual void Update(float _dt) = 0;
};
struct PlainSpinner : Behaviour {
  float Angle = 0;
  void Update(float _dt) override { Angle += _dt * 10.f; }
};

struct Fields {
  float X = 0, Y = 0, ScaleX = 1, ScaleY = 1, ScaleZ = 1;
};

struct Resumable {
  struct promise_type {
    Resumable get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> Handle;
};

Resumable Counting(int& _counter) {
  for (;;) {
    co_await std::suspend_always{};
    ++_counter;
  }
}

struct Baseline {
  std::vector<std::unique_ptr<Behaviour>> Behaviours;
  std::vector<Fields> Objects = std::vector<Fields>(ROOTS * (CHILDREN + 1));
  std::vector<float> TweenTime = std::vector<float>(TWEENS, 0.f);
  std::vector<float> SequenceTime = std::vector<float>(SEQUENCES, 0.f);
  std::vector<std::coroutine_handle<>> EveryFrame, Delayed;
  std::vector<double> Due;
  double Now = 0;
  int Ticks = 0;

  Baseline() {
    for (int i = 0; i < ROOTS * CHILDREN; i += 10) Behaviours.push_back(std::make_unique<PlainSpinner>());
    for (int i = 0; i < FRAME_TASKS; ++i) EveryFrame.push_back(Counting(Ticks).Handle);
    for (int i = 0; i < DELAY_TASKS; ++i) Delayed.push_back(Counting(Ticks).Handle), Due.push_back(DELAY);
  }
  ~Baseline() {
    for (auto h : EveryFrame) h.destroy();
    for (auto h : Delayed) h.destroy();
  }

  void Frame() {
    Now += STEP;
    for (auto& b : Behaviours) b->Update(STEP);
    for (auto h : EveryFrame) h.resume();
    for (size_t i = 0; i < Delayed.size(); ++i)
      if (Now + 1e-9 >= Due[i]) Delayed[i].resume(), Due[i] += DELAY;
    // Yoyo loops of the position tweens: forward, then back, from 0 to 100 on both axes.
    for (int i = 0; i < TWEENS; ++i) {
      float& t = TweenTime[size_t(i)];
      t += STEP;
      if (t >= 2 * TWEEN_TIME) t -= 2 * TWEEN_TIME;
      float p = t < TWEEN_TIME ? t / TWEEN_TIME : 2 - t / TWEEN_TIME;
      float v = 100.f * EaseValue(Ease::OutQuad, p);
      Fields& f = Objects[size_t(ROOTS + i)];
      f.X = v, f.Y = v;
    }
    // Each sequence: up, hold, down, restart; the one running step eased and written.
    for (int s = 0; s < SEQUENCES; ++s) {
      float& t = SequenceTime[size_t(s)];
      t += STEP;
      if (t >= SCALE_UP + SCALE_HOLD + SCALE_DOWN) t -= SCALE_UP + SCALE_HOLD + SCALE_DOWN;
      float scale = 1.2f;
      if (t < SCALE_UP) scale = 1.f + 0.2f * EaseValue(Ease::OutQuad, t / SCALE_UP);
      else if (t >= SCALE_UP + SCALE_HOLD) scale = 1.2f - 0.2f * EaseValue(Ease::OutQuad, (t - SCALE_UP - SCALE_HOLD) / SCALE_DOWN);
      Fields& f = Objects[size_t(s)];
      f.ScaleX = f.ScaleY = f.ScaleZ = scale;
    }
    benchmark::DoNotOptimize(Objects.data());
    benchmark::DoNotOptimize(Ticks);
  }
};

// ---- the comparison ----

void BM_CoreFrame(benchmark::State& _state) {
  World world;
  Baseline baseline;
  for (int i = 0; i < 120; ++i) baseline.Frame();
  bench::Comparison c(_state, "core frame: 5,000 objects, 550 tweens, 200 tasks");
  long long allocated = 0, frames = 0;
  for (auto _ : _state) {
    c.Baseline([&] { baseline.Frame(); });
    c.Ours([&] {
      long long before = AllocationCount();
      FrameLoop::RunFrame(STEP);
      allocated += AllocationCount() - before;
    });
    ++frames;
  }
  _state.counters["objects"] = ROOTS * (CHILDREN + 1);
  c.CountAllocations(frames ? double(allocated) / double(frames) : 0);
  c.Report({.Allocations = 0});
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
