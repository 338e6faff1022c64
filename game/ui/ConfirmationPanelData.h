#pragma once
// The record of a confirmation panel: the question, and what to do once the player has said yes and the
// panel has gone.
#include <functional>
#include <string>

#include "game/ui/FullscreenPanelData.h"

namespace game {

struct ConfirmationPanelData : FullscreenPanelData {
  std::string Message;
  std::function<void()> OnConfirm;
};

}  // namespace game
