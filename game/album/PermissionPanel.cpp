#include "game/album/PermissionPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/Gallery.h"
#include "game/album/PhotoPanel.h"
#include "game/album/PhotoPanelData.h"
#include "game/assets/PrefabManager.h"
#include "game/ui/GrownUpsCheck.h"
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

namespace {

// The settings page leaves the game: a grown-up says so first, over whatever this panel led back to.
void AskForSettings() {
  GrownUpsCheck::AskGrownUps([] { engine::Gallery::OpenSettings(); });
}

// Runs after this panel has gone (the moves destroy it), so it holds only what it was given.
engine::Task<> CloseThenAsk(bool _openSettings) {
  co_await PanelManager::PopPanel();
  if (_openSettings) AskForSettings();
}

engine::Task<> ShowPhotoThenAsk(PanelManager::Template _panel, std::shared_ptr<PhotoPanelData> _photo, bool _openSettings) {
  co_await PanelManager::TransitionPanelInto(_panel, _photo);
  if (_openSettings) AskForSettings();
}

}  // namespace

void PermissionPanel::Answer(bool _openSettings) {
  // One answer only: a second tap during the move would open a second photo panel.
  if (answered) return;
  answered = true;
  if (!data || !data->Photo) {
    CloseThenAsk(_openSettings).Forget();
    return;
  }
  auto panel = PrefabManager::GetPrefab(PhotoPanel::TEMPLATE);
  if (!panel) {
    engine::Log::Error("No \"" + std::string(PhotoPanel::TEMPLATE) + "\" panel template: the photo is not shown again");
    CloseThenAsk(_openSettings).Forget();
    return;
  }
  auto photo = std::make_shared<PhotoPanelData>();
  photo->Photo = data->Photo;
  photo->EnableBackground = true;
  ShowPhotoThenAsk(panel, photo, _openSettings).Forget();
}

}  // namespace game
