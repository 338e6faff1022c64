#include "engine/Engine.h"

#include "engine/async/TaskScheduler.h"
#include "engine/core/FrameLoop.h"

namespace engine {

void Engine::InstallSystems() {
  FrameLoop::AddHandler(FramePhase::Tasks, [] { TaskScheduler::RunUpdatePhase(); });
  FrameLoop::AddHandler(FramePhase::EndOfFrame, [] { TaskScheduler::RunEndOfFrame(); });
}

}  // namespace engine
