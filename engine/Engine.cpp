#include "engine/Engine.h"

#include "engine/assets/WorkerPool.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RectMask.h"
#include "engine/core/ComponentSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/UiRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Layout.h"
#include "engine/platform/MemorySettings.h"

namespace engine {

namespace {
// Seconds of a frame a pool without threads may spend on queued jobs: a third of a 60 Hz frame, so
// animations keep moving while a scene loads.
constexpr double QUEUED_JOBS_BUDGET = 0.006;
}  // namespace

void Engine::InstallSystems() {
  MemorySettings::Apply();
  Input::Install();
  Layout::Install();
  UiRenderer::Install();
  FrameLoop::AddHandler(FramePhase::Tasks, [] {
    // Scripts and tests run in fixed steps, far faster than real time: background loads are waited for
    // so that they finish within a frame and every run takes the same number of frames.
    if (Time::FixedDelta() > 0) WorkerPool::Shared().WaitIdle();
    // A pool without threads decodes here, on the main thread, a slice of each frame.
    WorkerPool::Shared().RunQueued(QUEUED_JOBS_BUDGET);
    TaskScheduler::RunUpdatePhase();
  });
  FrameLoop::AddHandler(FramePhase::Tweens, [] { TweenManager::Update(); });
  FrameLoop::AddHandler(FramePhase::EndOfFrame, [] { TaskScheduler::RunEndOfFrame(); });
  static bool listening = false;
  if (!listening) {
    // Tweens die with the object or component they animate.
    ComponentSystem::AddDestroyListener([](uint64_t _key) { TweenManager::OnTargetDestroyed(_key); });
    listening = true;
  }
}

void Engine::RegisterComponents() {
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<RectMask>("RectMask");
}

}  // namespace engine
