/*
 * Shows the photo just taken and keeps it on request. InitializePanel stores the record and wires
 * the two buttons; SaveToAlbum does its work at once, while SaveToGallery hands over to
 * AlbumManager and finishes in a callback. Both greet a success by disabling their button and
 * calling RunSavedIndicator, whose one shared sequence is stopped by ClosePanel.
 */
#include "game/album/PhotoPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/album/AlbumManager.h"
#include "game/album/PermissionPanelData.h"
#include "game/album/SavedIndicator.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameManager.h"
#include "game/core/Session.h"
#include "game/data/XMLAlbum.h"
#include "game/ui/MessagePanelData.h"
#include "game/ui/PanelManager.h"

namespace game {

std::string PhotoPanel::AlbumFullMessage(GameType _type) {
  return "Your " + std::string(ToString(_type)) +
         " album is full! You can't save any other photos untill you remove some existing ones.";
}

void PhotoPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("photoPanel", photoPanel);
  _v.Field("saveToAlbum", saveToAlbum);
  _v.Field("saveToGallery", saveToGallery);
  _v.Field("photo", photo);
  _v.Field("photoRatio", photoRatio);
  _v.Field("waitingPanel", waitingPanel);
  _v.Field("savedIndicator", savedIndicator);
}

engine::Task<> PhotoPanel::InitializePanel(std::shared_ptr<FullscreenPanelData> _data) {
  data = std::dynamic_pointer_cast<PhotoPanelData>(_data);
  // With a wrong record the buttons get no listeners, so neither save can start.
  if (!data) {
    engine::Log::Error("PhotoPanel requires PhotoPanelData data");
    co_return;
  }
  if (photoPanel) photoPanel->SetActive(true);
  if (waitingPanel) waitingPanel->SetActive(false);
  if (photo) photo->SetTexture(data->Photo);
  // The height test avoids a division by zero, and the casts keep the fraction: 1600 by 1200 gives
  // 1.33, not 1.
  if (photoRatio && data->Photo && data->Photo->Height() > 0)
    photoRatio->SetAspectRatio(float(data->Photo->Width()) / float(data->Photo->Height()));
  if (saveToAlbum) saveToAlbum->OnClick.AddListener(this, [this] { SaveToAlbum(); });
  if (saveToGallery) saveToGallery->OnClick.AddListener(this, [this] { SaveToGallery(); });
}

engine::Task<> PhotoPanel::ClosePanel() {
  // The badge belongs to the closing panel, so its animation must not run on after it.
  SavedIndicator::Kill(savedIndicatorSeq);
  co_return;
}

void PhotoPanel::SaveToAlbum() {
  if (!data || !data->Photo) return;
  // Without a session the photo counts as a Looks photo.
  GameType type = GameManager::Session ? GameManager::Session->Type : GameType::Looks;
  // Counted afresh at each tap: with 19 photos the save goes ahead and makes 20, with 20 the
  // message appears instead.
  if (XMLAlbum::GetPhotoNamesOfType(type).size() >= ALBUM_LIMIT) {
    auto message = std::make_shared<MessagePanelData>();
    message->Message = AlbumFullMessage(type);
    if (auto panel = PrefabManager::GetPrefab("Message"))
      PanelManager::AddPanel(panel, message).Forget();
    else
      engine::Log::Error("No \"Message\" panel template: the album-full message is not shown");
    return;
  }
  std::string name = AlbumManager::GetTimeAsString();
  if (engine::IoStatus added = XMLAlbum::AddPhoto(name, type, *data->Photo); !added) {
    engine::Log::Error("The photo " + name + " could not be kept in the album: " + added.Error().Message);
    return;  // the button stays usable: the player may try again
  }
  // The album file is written last, after both photo files: a record never points at files that are not
  // there. When it cannot be written the photo is taken out again, so the album in memory stays the one
  // on disk and another try does not add it twice.
  if (engine::IoStatus saved = XMLAlbum::Save(); !saved) {
    engine::Log::Error("The album could not be saved, so the photo " + name + " is not kept: " + saved.Error().Message);
    (void)XMLAlbum::RemovePhoto(name);
    return;
  }
  // Reached once both the photo and the album file are written, so one panel cannot add the same
  // photo twice.
  if (saveToAlbum) saveToAlbum->SetInteractable(false);
  RunSavedIndicator();
}

void PhotoPanel::SaveToGallery() {
  if (!data || !data->Photo) return;
  auto permission = std::make_shared<PermissionPanelData>();
  // Lets PermissionPanel open a new photo panel on the same photo after its answer.
  permission->Photo = data->Photo;
  // The panel may be gone when the export ends, so the callback holds a Ref and checks it before
  // touching a button.
  engine::Ref<PhotoPanel> self(this);
  AlbumManager::SaveToGallery(std::string(engine::Application::ProductName()), AlbumManager::GetTimeAsString(),
                              data->Photo, waitingPanel.Get(), true, permission, [self] {
                                PhotoPanel* panel = self.Get();
                                if (!panel) return;
                                if (panel->saveToGallery) panel->saveToGallery->SetInteractable(false);
                                panel->RunSavedIndicator();
                              });
}

void PhotoPanel::RunSavedIndicator() {
  // A second success while the badge still shows restarts it, because both saves pass the same
  // sequence.
  if (engine::GameObject* badge = savedIndicator.Get()) SavedIndicator::Run(badge->Transform(), savedIndicatorSeq);
}

}  // namespace game
