#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Activity.h"
#include "engine/core/ComponentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Handler {
  int Id;  // 0: removed while a phase was walked, dropped after the walk
  int Order;
  FramePhase Phase;
  std::function<void()> Fn;
};

struct State {
  std::vector<Handler> Phases[size_t(FramePhase::Count)];
  // A handler may add or remove handlers (a script that finishes unhooks itself): while a phase is
  // walked, removals only mark their entry and additions wait here, so the running handler is never
  // moved or freed under itself.
  std::vector<Handler> Added;
  bool Walking = false;
  bool Holes = false;
  int NextId = 1;
};

State& S() {
  static State s;
  return s;
}

void Insert(Handler _h) {
  auto& list = S().Phases[size_t(_h.Phase)];
  auto at = std::upper_bound(list.begin(), list.end(), _h.Order, [](int o, const Handler& h) { return o < h.Order; });
  list.insert(at, std::move(_h));
}

void Settle() {
  State& s = S();
  if (s.Holes)
    for (auto& list : s.Phases) std::erase_if(list, [](const Handler& h) { return h.Id == 0; });
  s.Holes = false;
  std::vector<Handler> added;
  added.swap(s.Added);
  for (Handler& h : added) Insert(std::move(h));
}

const char* PhaseName(FramePhase _phase) {
  static const char* const NAMES[] = {"Events", "Input", "Tasks", "Tweens", "Layout", "Draw", "EndOfFrame"};
  static_assert(std::size(NAMES) == size_t(FramePhase::Count));
  return NAMES[size_t(_phase)];
}

void Run(FramePhase _phase) {
  State& s = S();
  auto& list = s.Phases[size_t(_phase)];
  s.Walking = true;
  // A handler that fails is logged and the others still run: the frame goes on.
  for (Handler& h : list)
    if (h.Id != 0)
      Guard::Call(h.Fn, [_phase] { return std::string("a frame handler of the ") + PhaseName(_phase) + " phase"; });
  s.Walking = false;
  if (s.Holes || !s.Added.empty()) Settle();
}

}  // namespace

int FrameLoop::AddHandler(FramePhase _phase, std::function<void()> _fn, int _order) {
  State& s = S();
  Handler h{s.NextId++, _order, _phase, std::move(_fn)};
  int id = h.Id;
  if (s.Walking) s.Added.push_back(std::move(h));
  else Insert(std::move(h));
  return id;
}

void FrameLoop::RemoveHandler(int _id) {
  State& s = S();
  std::erase_if(s.Added, [&](const Handler& h) { return h.Id == _id; });
  if (!s.Walking) {
    for (auto& list : s.Phases) std::erase_if(list, [&](const Handler& h) { return h.Id == _id; });
    return;
  }
  for (auto& list : s.Phases)
    for (Handler& h : list)
      if (h.Id == _id) {
        h.Id = 0;
        s.Holes = true;
      }
}

void FrameLoop::Reset() {
  State& s = S();
  s.Added.clear();
  if (s.Walking) {
    for (auto& list : s.Phases)
      for (Handler& h : list) h.Id = 0;
    s.Holes = true;
    return;
  }
  for (auto& list : s.Phases) list.clear();
  s.Holes = false;
}

void FrameLoop::RunFrame(float _wallDelta) {
  Activity::BeginFrame();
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
  Activity::BeginDraw();
  Run(FramePhase::Draw);
  Run(FramePhase::EndOfFrame);
  GameObject::FlushDestroyed();
  Activity::EndFrame();
}

}  // namespace engine
