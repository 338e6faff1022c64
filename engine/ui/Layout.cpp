/*
 * Keeps the list of enabled layout controllers and runs them until the rectangles stop changing.
 * Settle, called in the Layout phase, asks Changed whether there is work and passes on to
 * ForceUpdateAll, which can also be called directly. Each pass collects the controllers anew,
 * calculates from the deepest up and then places from the shallowest down.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/ILayoutController.h"

namespace engine {
namespace {

struct Entry {
  Ref<Component> Controller;
  uint64_t Order;  // registration order keeps siblings stable at the same depth
};

// Handle is tested before each call, because a controller run earlier in the pass may have
// destroyed this one.
struct Work {
  ILayoutController* Controller;
  Ref<Component> Handle;
  int Depth;
  uint64_t Order;
};

std::vector<Entry>& Controllers() {
  static std::vector<Entry> list;
  return list;
}
uint64_t nextOrder = 1;
uint64_t settledScreen = 0;

int DepthOf(const GameObject* _o) {
  int d = 0;
  for (const GameObject* p = _o->Parent(); p; p = p->Parent()) ++d;
  return d;
}

// Live, active controllers, shallowest first.
void Collect(std::vector<Work>& _out) {
  _out.clear();
  auto& list = Controllers();
  std::erase_if(list, [](const Entry& _e) { return _e.Controller.IsNone(); });
  for (const Entry& e : list) {
    Component* c = e.Controller.Get();
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* lc = dynamic_cast<ILayoutController*>(c)) _out.push_back({lc, e.Controller, DepthOf(c->Owner()), e.Order});
  }
  std::sort(_out.begin(), _out.end(), [](const Work& _a, const Work& _b) {
    return _a.Depth != _b.Depth ? _a.Depth < _b.Depth : _a.Order < _b.Order;
  });
}

}  // namespace

void Layout::Install() {
  // Installing again replaces the earlier handler, so layout does not settle twice in a frame.
  if (handlerId) FrameLoop::RemoveHandler(handlerId);
  handlerId = FrameLoop::AddHandler(FramePhase::Layout, &Layout::Settle);
  dirty = true;
}

void Layout::Reset() {
  Controllers().clear();
  dirty = true;
  settledVersion = 0;
}

void Layout::Register(Component* _controller) {
  if (!_controller) return;
  for (const Entry& e : Controllers())
    if (e.Controller.Get() == _controller) return;
  Controllers().push_back({Ref<Component>(_controller), nextOrder++});
  MarkDirty();
}

void Layout::Unregister(Component* _controller) {
  std::erase_if(Controllers(), [&](const Entry& _e) { return _e.Controller.Get() == _controller; });
  MarkDirty();
}

bool Layout::Changed() {
  // The cheap comparisons come first; controllers are asked only when none of these shows a
  // change.
  if (dirty || settledVersion != RectTransform::Version() || settledScreen != Screen::Generation()) return true;
  for (const Entry& e : Controllers())
    if (Component* c = e.Controller.Get(); c && c->IsActiveAndEnabled())
      if (auto* lc = dynamic_cast<ILayoutController*>(c); lc && lc->NeedsLayout()) return true;
  return false;
}

void Layout::Settle() {
  if (Changed()) ForceUpdateAll();
}

void Layout::ForceUpdateAll() {
  static std::vector<Work> work;  // reused across frames
  static bool running = false;
  if (running) return;  // a controller asking for layout in the middle of one gets the passes to come
  running = true;
  // Cleared before the passes, so a MarkDirty made during them survives and the next Settle runs
  // again.
  dirty = false;
  for (int pass = 0; pass < MAX_PASSES; ++pass) {
    uint64_t before = RectTransform::Version();
    Collect(work);
    for (auto it = work.rbegin(); it != work.rend(); ++it)
      if (it->Handle) it->Controller->CalculateLayout();
    for (Work& w : work)
      if (w.Handle) w.Controller->SetLayout();
    if (RectTransform::Version() == before) break;
  }
  // Taken after the passes, so the controllers' own writes do not count as a new change next
  // frame, even when MAX_PASSES ended the loop.
  settledVersion = RectTransform::Version();
  settledScreen = Screen::Generation();
  running = false;
}

}  // namespace engine
