#pragma once
// The record handed to a panel when it opens. Shared, not copied: the panel stack and the live panel
// hold the same record, and the stack's moves overwrite EnableBackground.
namespace game {

struct FullscreenPanelData {
  virtual ~FullscreenPanelData() = default;
  bool EnableBackground = false;
};

}  // namespace game
