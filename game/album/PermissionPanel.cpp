#include "game/album/PermissionPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/Gallery.h"
#include "game/album/PhotoPanel.h"
#include "game/album/PhotoPanelData.h"
#include "game/assets/PrefabManager.h"
#include "game/ui/PanelManager.h"

namespace game {

void PermissionPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("yes", yes);
  _v.Field("no", no);
}

engine::Task<> PermissionPanel::InitializePanel(std::shared_ptr<FullscreenPanelData> _data) {
  // Both buttons close the panel even with the wrong record, so the player is never stuck under it.
  if (yes) yes->OnClick.AddListener(this, [this] { Answer(true); });
  if (no) no->OnClick.AddListener(this, [this] { Answer(false); });
  data = std::dynamic_pointer_cast<PermissionPanelData>(_data);
  if (!data) {
    engine::Log::Error("PermissionPanel requires PermissionPanelData data");
    co_return;
  }
}

void PermissionPanel::Answer(bool _openSettings) {
  // One answer only: a second tap during the move would open a second photo panel.
  if (answered) return;
  answered = true;
  if (_openSettings) engine::Gallery::OpenSettings();
  if (!data || !data->Photo) {
    PanelManager::PopPanel().Forget();
    return;
  }
  auto panel = PrefabManager::GetPrefab(PhotoPanel::TEMPLATE);
  if (!panel) {
    engine::Log::Error("No \"" + std::string(PhotoPanel::TEMPLATE) + "\" panel template: the photo is not shown again");
    PanelManager::PopPanel().Forget();
    return;
  }
  auto photo = std::make_shared<PhotoPanelData>();
  photo->Photo = data->Photo;
  photo->EnableBackground = true;
  PanelManager::TransitionPanelInto(panel, photo).Forget();
}

}  // namespace game
