#pragma once
// PermissionPanel: says why a photo could not go to the gallery (the game may not write there) and offers
// the device's settings page, where a parent can allow it. Either answer closes the panel: back to a new
// photo panel on the same photo when the record carries one, else simply closed. Opened with a
// PermissionPanelData.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/album/PermissionPanelData.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class PermissionPanel : public FullscreenPanel {
 public:
  static constexpr const char* TEMPLATE = "Permission";

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  void Answer(bool _openSettings);

  engine::ObjectRef<engine::Button> yes;
  engine::ObjectRef<engine::Button> no;

  std::shared_ptr<PermissionPanelData> data;
  bool answered = false;
};

}  // namespace game
