#pragma once
// The record of the grown-ups' check: what to do once a grown-up has answered it.
#include <functional>

#include "game/ui/FullscreenPanelData.h"

namespace game {

struct GrownUpsCheckData : FullscreenPanelData {
  std::function<void()> OnPassed;
};

}  // namespace game
