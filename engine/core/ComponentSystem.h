#pragma once
// The per-frame calls of components: Start for the newly enabled, Update and LateUpdate for the live.
// Lists are flat arrays; a component that stops being live leaves a hole that is compacted after the walk,
// so callbacks may enable, disable or destroy anything while a list is walked.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class ComponentSystem {
 public:
  static void RunStart();
  static void RunUpdate();
  static void RunLateUpdate();

  // Called with the key of every object and component as it is destroyed (tweens die with their target).
  static int AddDestroyListener(std::function<void(uint64_t)> _fn);
  static void RemoveDestroyListener(int _id);

  // Internal: lifecycle bookkeeping used by GameObject and Component.
  // Going live or leaving it changes what is drawn (a graphic, a mask, a canvas group switched on or off).
  static void BecameLive(Component* _c);
  static void LeftLive(Component* _c);
  static void NotifyDestroyed(uint64_t _key);
  // Whether a component waits for its Start.
  static bool HasPendingStart();
  static void Reset();
};

}  // namespace engine
