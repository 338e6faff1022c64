#pragma once
// The record of a message panel: an optional header line and the message body.
#include <string>

#include "game/ui/FullscreenPanelData.h"

namespace game {

struct MessagePanelData : FullscreenPanelData {
  std::string Header;
  std::string Message;
};

}  // namespace game
