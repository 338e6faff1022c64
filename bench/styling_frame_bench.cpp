// Sections: the scene in motion, the frame and its baseline.
//
// One frame of "Styling Test" while things move, as the game runs it (bench/HeadlessGame.h: the real
// content and main scene, the scene reached by a scene change, the whole frame loop, a real headless
// display): the Rochie item picker sliding (its slide slowed so that it lasts the whole run) and a
// stream of sparkles over the character. The baseline is the least a frame of that picture needs: the
// same draw calls, recorded from one of the game's own frames, replayed with SDL alone into the screen
// texture and finished the same way (as bench/frame_bench.cpp does for the busiest scene).
//
// The game's frame is drawn whole, so both sides draw the same picture. Every heap allocation during the
// game's frames is counted (app/AllocationCount counts every operator new), and so is every label that
// renders its text again (the price labels of the locked dresses among them).
// Goal: within 1.2x of the baseline, with no allocation and no label render in a steady frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AllocationCount.h"
#include "bench/Comparison.h"
#include "bench/FrameReplay.h"
#include "bench/HeadlessGame.h"
#include "engine/core/Activity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Text.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Toggle.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/ItemBuilder.h"

namespace {

using bench::HeadlessGame;
using namespace bench::FrameReplay;
using namespace engine;

constexpr const char* SCENE = "Styling Test";
constexpr int SETTLE_FRAMES = 240;  // the sweep, the opening slide and the sparkle stream have settled
constexpr int FRAMES = 600;
// The slide measured: slow enough to last every frame of the run (10 s of frames at 1/60 s).
constexpr float SLIDE_TIME = 600;

// ---- the scene in motion ----

GameObject* Find(const std::string& _path) {
  Scene* s = SceneManager::GetSceneByName(SCENE);
  if (s)
    for (GameObject* root : s->RootObjects())
      if (GameObject* o = root->Find(_path)) return o;
  throw std::runtime_error(std::string(SCENE) + " has no " + _path);
}

// Opens the dresses, then sends the picker back on a slow slide, and starts a stream of sparkles.
void SetInMotion() {
  if (!HeadlessGame::FramesUntil(HeadlessGame::Settled)) throw std::runtime_error("the first scene did not load");
  HeadlessGame::ChangeScene(SCENE);
  for (int i = 0; i < SETTLE_FRAMES; ++i) HeadlessGame::Frame();
  auto* picker = Find("Play Area/Category Builder")->GetComponent<game::CategoryBuilder>();
  auto* items = Find("Play Area/Item Builder")->GetComponent<game::ItemBuilder>();
  auto* sparkles = Find("Play Area/Particles Burst")->GetComponent<ParticleSystem>();
  if (!picker || !items || !sparkles || !picker->Button(0)) throw std::runtime_error("the scene lacks its pickers");
  picker->Button(0)->SetIsOn(true);
  for (int i = 0; i < SETTLE_FRAMES; ++i) HeadlessGame::Frame();
  if (items->ThumbnailCount() != 18) throw std::runtime_error("the dresses did not open");
  items->extendTime = SLIDE_TIME;
  items->Build(items->CurrentCategory());  // slides in from the open position, over SLIDE_TIME
  sparkles->SetLooping(true);
  sparkles->SetRate(60);
  sparkles->Play();
  float from = items->Transform()->AnchoredPosition().y;
  for (int i = 0; i < SETTLE_FRAMES; ++i) HeadlessGame::Frame();
  if (items->Transform()->AnchoredPosition().y == from) throw std::runtime_error("the item picker does not slide");
  if (sparkles->ParticleCount() == 0) throw std::runtime_error("no sparkles");
}

// ---- the frame and its baseline ----

void BM_StylingTestFrameInMotion(benchmark::State& _state) {
  try {
    static HeadlessGame game;
    static const bool moving = (SetInMotion(), true);
    (void)moving;
    auto* sparkles = Find("Play Area/Particles Burst")->GetComponent<ParticleSystem>();
    std::vector<Call> calls = Record();
    bench::Comparison c(_state, "frame of Styling Test, picker sliding and sparkles");
    long allocated = 0, frames = 0;
    long rendersBefore = LabelRenders();
    for (auto _ : _state) {
      c.Baseline([&] { Replay(calls); });
      long before = AllocationCount();
      c.Ours([&] { WholeFrame(); });
      allocated += AllocationCount() - before;
      ++frames;
    }
    long renders = LabelRenders() - rendersBefore;
    _state.counters["draw_calls"] = double(calls.size());
    _state.counters["graphics"] = UiRenderer::LastGraphicsDrawn();
    _state.counters["particles"] = sparkles->ParticleCount();
    c.CountAllocations(frames ? double(allocated) / double(frames) : 0);
    c.CountLabelRenders(frames ? double(renders) / double(frames) : 0);
    c.Report({.Ratio = 1.2, .Allocations = 0, .LabelRenders = 0});
  } catch (const std::exception& e) {
    _state.SkipWithError(e.what());
  }
}

}  // namespace

BENCHMARK(BM_StylingTestFrameInMotion)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->UseRealTime();
