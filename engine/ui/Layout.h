#pragma once
// Settles layout once per frame (the Layout phase), and on demand.
//
// Layout is lazy: a frame in which no rectangle changed (RectTransform::Version), nothing was marked
// dirty and no controller reports NeedsLayout costs one comparison. Otherwise every registered
// controller runs, in passes, until a pass changes no rectangle (controllers write only values that
// differ), at most MAX_PASSES times: a parent group can only place a child correctly once the child's
// fitter has sized it, so nested layouts take a second pass.
#include <cstdint>

#include "engine/core/Activity.h"

namespace engine {

class Component;

class Layout {
 public:
  static constexpr int MAX_PASSES = 8;

  // Registers the Layout frame phase (again after FrameLoop::Reset).
  static void Install();
  // Lays everything out now ("update all canvases"), dirty or not.
  static void ForceUpdateAll();
  // The next settle runs even if no rectangle changed (a layout element's preferred size changed); a
  // resting loop runs a frame for it.
  static void MarkDirty() {
    dirty = true;
    Activity::MarkChanged();
  }

  // Controllers join while enabled; _controller must implement ILayoutController.
  static void Register(Component* _controller);
  static void Unregister(Component* _controller);

  // The frame phase: lays out when something changed.
  static void Settle();
  static void Reset();

 private:
  static bool Changed();
  static inline bool dirty = true;
  static inline uint64_t settledVersion = 0;
  static inline int handlerId = 0;
};

}  // namespace engine
