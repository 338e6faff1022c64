// Sections: the busiest scene, the frame and its baseline.
//
// One steady frame of the game's busiest scene, as the game runs it (bench/HeadlessGame.h: the real
// content, main scene and managers, the whole frame loop, a real headless display whose frame ends
// finished), against the least a frame of that picture needs: the same draw calls, recorded from one of
// the game's own frames (RenderBatch::SetRecorder), replayed with SDL alone into the screen texture and
// finished the same way. The busiest scene is the game scene that draws the most graphics.
//
// The game's frame is drawn whole (a steady frame redraws only what changed, which on the busiest scene
// may be nothing at all), so both sides draw the same picture. Every heap allocation during the game's
// frames, and during a raycast after each (as a touch makes), is counted (app/AllocationCount counts
// every operator new), and so is every label that renders its text again (Text::RenderCount over the whole
// tree).
// Goal: within 1.2x of the baseline, with no allocation and no label render in a steady frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/AllocationCount.h"
#include "bench/Comparison.h"
#include "bench/FrameReplay.h"
#include "bench/HeadlessGame.h"
#include "engine/assets/Assets.h"
#include "engine/core/Activity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Raycaster.h"
#include "engine/render/Display.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Text.h"
#include "engine/render/UiRenderer.h"
#include "game/core/GameScene.h"

namespace {

using bench::HeadlessGame;
using namespace bench::FrameReplay;
using namespace engine;

constexpr int SETTLE_FRAMES = 120;  // fades and first-frame uploads are over by then
constexpr int FRAMES = 600;

// ---- the busiest scene ----

bool IsGameScene(const std::string& _name) {
  Scene* s = SceneManager::GetSceneByName(_name);
  if (!s) return false;
  for (GameObject* root : s->RootObjects())
    if (root->GetComponent<game::GameScene>()) return true;
  return false;
}

// Visits every game scene of the content and stays in the one that draws the most graphics.
std::string GoToBusiestScene() {
  std::string busiest;
  int most = -1;
  for (const AssetEntry* e : Assets::GetCatalogue().OfType(AssetType::Scene)) {
    if (e->Address == "Main") continue;
    HeadlessGame::ChangeScene(e->Address);
    for (int i = 0; i < SETTLE_FRAMES; ++i) HeadlessGame::Frame();
    WholeFrame();
    int drawn = UiRenderer::LastGraphicsDrawn();
    if (IsGameScene(e->Address) && drawn > most) most = drawn, busiest = e->Address;
  }
  if (busiest.empty()) throw std::runtime_error("the content has no game scene");
  HeadlessGame::ChangeScene(busiest);
  for (int i = 0; i < SETTLE_FRAMES; ++i) HeadlessGame::Frame();
  return busiest;
}

// ---- the frame and its baseline ----

void BM_BusiestSceneFrame(benchmark::State& _state) {
  try {
    static HeadlessGame game;
    static const std::string scene = GoToBusiestScene();
    std::vector<Call> calls = Record();
    bench::Comparison c(_state, "frame of the busiest scene (" + scene + ")");
    const Vector2 touch{float(Display::ScreenWidth()) / 2, float(Display::ScreenHeight()) / 2};
    // One frame and touch first: what the first touch sets up once (the raycast's kept list of hits) is
    // not a steady frame's.
    WholeFrame();
    Raycaster::Raycast(touch);
    long allocated = 0, frames = 0;
    long rendersBefore = LabelRenders();
    for (auto _ : _state) {
      c.Baseline([&] { Replay(calls); });
      long before = AllocationCount();
      c.Ours([&] { WholeFrame(); });
      // A touch in every frame, untimed (the baseline has none): every pointer event raycasts through
      // the canvas order, which must cost no allocation either.
      Raycaster::Raycast(touch);
      allocated += AllocationCount() - before;
      ++frames;
    }
    long renders = LabelRenders() - rendersBefore;
    _state.counters["draw_calls"] = double(calls.size());
    _state.counters["graphics"] = UiRenderer::LastGraphicsDrawn();
    c.CountAllocations(frames ? double(allocated) / double(frames) : 0);
    c.CountLabelRenders(frames ? double(renders) / double(frames) : 0);
    c.Report({.Ratio = 1.2, .Allocations = 0, .LabelRenders = 0});
  } catch (const std::exception& e) {
    _state.SkipWithError(e.what());
  }
}

}  // namespace

BENCHMARK(BM_BusiestSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->UseRealTime();
