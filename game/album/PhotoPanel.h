#pragma once
// PhotoPanel: the photo just taken on the end screen, with two ways to keep it: the album of the current
// mode (at most ALBUM_LIMIT photos a mode) and the device's photo gallery. Each success greys its button
// out and runs the saved badge. Opened with a PhotoPanelData.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/render/RawImage.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "game/album/PhotoPanelData.h"
#include "game/data/GameType.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class PhotoPanel : public FullscreenPanel {
 public:
  static constexpr size_t ALBUM_LIMIT = 20;
  static constexpr const char* TEMPLATE = "Photo";

  // What the message panel says when the mode's album already holds ALBUM_LIMIT photos.
  static std::string AlbumFullMessage(GameType _type);

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;
  engine::Task<> ClosePanel() override;

 private:
  void SaveToAlbum();
  void SaveToGallery();
  void RunSavedIndicator();

  engine::ObjectRef<engine::GameObject> photoPanel;
  engine::ObjectRef<engine::Button> saveToAlbum;
  engine::ObjectRef<engine::Button> saveToGallery;
  engine::ObjectRef<engine::RawImage> photo;
  engine::ObjectRef<engine::AspectRatioFitter> photoRatio;
  engine::ObjectRef<engine::GameObject> waitingPanel;
  engine::ObjectRef<engine::GameObject> savedIndicator;

  std::shared_ptr<PhotoPanelData> data;
  engine::Sequence savedIndicatorSeq;
};

}  // namespace game
