// One frame of the engine core under a realistic load: 5,000 objects (a tenth with a per-frame
// component), 500 running tweens, 50 sequences and 200 tasks waiting on the next frame or a delay.
// The baseline walks the same number of plain structs doing the same per-frame arithmetic, so the
// ratio shows what the object tree, handles, scheduler and tween walk add. Allocations per steady-state
// frame are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

// The counting operator new below is paired with free() on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/async/Async.h"
#include "engine/core/ComponentSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(size_t _n) {
  ++allocations;
  if (void* p = std::malloc(_n ? _n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* _p) noexcept { std::free(_p); }
void operator delete(void* _p, size_t) noexcept { std::free(_p); }

namespace {

using namespace engine;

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
  for (;;) co_await Delay(0.05);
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
    Time::SetFixedDelta(1.f / 60.f);
    TweenManager::SetCapacity(500, 50);
    int made = 0;
    for (int r = 0; r < 50; ++r) {
      GameObject* root = GameObject::Create("Root");
      Roots.push_back(root);
      for (int c = 0; c < 99; ++c, ++made) {
        GameObject* o = GameObject::Create("Child", root);
        if (made % 10 == 0) o->AddComponent<Spinner>();
        if (made < 500) {
          tweens::DoAnchorPos(o->Transform(), {100, 100}, 2.f).SetLoops(-1, LoopType::Yoyo);
        }
      }
    }
    for (int s = 0; s < 50; ++s) {
      RectTransform* t = Roots[size_t(s)]->Transform();
      TweenManager::CreateSequence()
          .Append(tweens::DoScale(t, 1.2f, 0.5f))
          .AppendInterval(0.25f)
          .Append(tweens::DoScale(t, 1.f, 0.5f))
          .SetLoops(-1);
    }
    for (int i = 0; i < 150; ++i) WaitFrames().Forget();
    for (int i = 0; i < 50; ++i) WaitDelays().Forget();
    for (int i = 0; i < 120; ++i) FrameLoop::RunFrame(1.f / 60.f);  // settle: first Starts, first loops
  }
  ~World() {
    TweenManager::Reset();
    TaskScheduler::Reset();
    SceneManager::Shutdown();
  }
};

void BM_CoreFrame(benchmark::State& _state) {
  World world;
  long long before = allocations.load();
  long long frames = 0;
  for (auto _ : _state) {
    FrameLoop::RunFrame(1.f / 60.f);
    ++frames;
  }
  _state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(frames);
  _state.counters["objects"] = 5000;
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

struct Plain {
  float x = 0, y = 0, angle = 0;
};

void BM_CoreFrameBaseline(benchmark::State& _state) {
  std::vector<Plain> objects(5000), tweened(550);
  std::vector<int> waiting(200);
  float t = 0;
  for (auto _ : _state) {
    t += 1.f / 60.f;
    for (size_t i = 0; i < objects.size(); i += 10) objects[i].angle += (1.f / 60.f) * 10.f;
    for (auto& p : tweened) p.x = p.y = 100.f * (t - float(int(t)));
    for (int& w : waiting) ++w;
    benchmark::DoNotOptimize(objects.data());
    benchmark::DoNotOptimize(tweened.data());
    benchmark::DoNotOptimize(waiting.data());
  }
}
BENCHMARK(BM_CoreFrameBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
