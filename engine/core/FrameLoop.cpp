#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Handler {
  int Id;
  int Order;
  std::function<void()> Fn;
};

struct State {
  std::vector<Handler> Phases[size_t(FramePhase::Count)];
  int NextId = 1;
};

State& S() {
  static State s;
  return s;
}

void Run(FramePhase _phase) {
  // Handlers are added at start-up, not while a frame runs, so the list is walked directly.
  for (Handler& h : S().Phases[size_t(_phase)]) h.Fn();
}

}  // namespace

int FrameLoop::AddHandler(FramePhase _phase, std::function<void()> _fn, int _order) {
  auto& list = S().Phases[size_t(_phase)];
  int id = S().NextId++;
  auto at = std::upper_bound(list.begin(), list.end(), _order, [](int o, const Handler& h) { return o < h.Order; });
  list.insert(at, Handler{id, _order, std::move(_fn)});
  return id;
}

void FrameLoop::RemoveHandler(int _id) {
  for (auto& list : S().Phases) std::erase_if(list, [&](const Handler& h) { return h.Id == _id; });
}

void FrameLoop::Reset() {
  for (auto& list : S().Phases) list.clear();
}

void FrameLoop::RunFrame(float _wallDelta) {
  Time::Advance(_wallDelta);
  SceneManager::ProcessPending();
  Run(FramePhase::Events);
  Run(FramePhase::Input);
  ComponentSystem::RunStart();
  ComponentSystem::RunUpdate();
  Run(FramePhase::Tasks);
  Run(FramePhase::Tweens);
  ComponentSystem::RunLateUpdate();
  Run(FramePhase::Layout);
  Run(FramePhase::Draw);
  Run(FramePhase::EndOfFrame);
  GameObject::FlushDestroyed();
}

}  // namespace engine
