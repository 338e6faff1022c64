#pragma once
// AlbumManager: the album scene. The photos of the current mode, newest first, one a page in a
// HorizontalPagedScroll, each page with "Delete" (after a confirmation), "Edit" (the edit canvas grows
// from the photo) and "Gallery" (an export to the device's gallery, once a visit). The scene always
// leads back to the level select of the mode.
//
// For every photo shown the manager keeps two textures, the stock photo and the edited one, from the
// awake point to the exit point; the edit canvas reads them and writes the edited one back (SetEdits).
// A record whose files are missing, damaged, not JPEG or too big gets no page: a log line names the
// photo and the rest of the album opens. Nothing is deleted for it.
//
// The page template (pageTemplate, the address of a template) is built under the scroller's content:
// its first child is the photo (a RawImage with an AspectRatioFitter), whose first child holds the
// buttons "Delete", "Edit" and "Gallery". A page is named after its photo.
//
// The back key steps back one level at a time: a selected stamp, the edit canvas, an open panel, the
// scene.
//
// Sections: constants; shared routines; the cached textures; authored fields; lifecycle; pages; page
// buttons; the back key.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/io/IoResult.h"
#include "engine/io/Texture.h"
#include "engine/render/RawImage.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "game/album/IPhotoTextures.h"
#include "game/album/IEditCanvas.h"
#include "game/album/PermissionPanelData.h"
#include "game/core/GameScene.h"
#include "game/styling/PickerTemplate.h"
#include "game/ui/HorizontalPagedScroll.h"

namespace game {

class AlbumManager : public GameScene, public IPhotoTextures {
 public:
  // ---- constants ----
  static constexpr const char* DELETE_MESSAGE = "Are you sure you want to delete this photo?";
  static constexpr const char* RESET_MESSAGE = "Are you sure you want to reset all your edits on this photo?";
  // Photos are taken at the usable screen's size; a file far bigger than any screen is not a photo of
  // ours and would only cost memory.
  static constexpr int MAX_PHOTO_DIMENSION = 4096;

  // ---- shared routines ----
  // The local time now as "yyyy-MM-dd HH-mm-ss-" and the millisecond without leading zeros (0 to 999):
  // the name of every photo and of every gallery export.
  static std::string GetTimeAsString();
  // Exports _photo as "<_photoName>.png" into the gallery album _albumName, fire-and-forget. While the
  // platform asks for the permission _waitingPanel covers the screen. A refusal opens "Permission" with
  // _permissionData (replacing the panel in view when _useTransition, else above it); a successful
  // export calls _onComplete. A write that fails is logged and is no success.
  static void SaveToGallery(std::string _albumName, std::string _photoName, std::shared_ptr<engine::Texture> _photo,
                            engine::GameObject* _waitingPanel, bool _useTransition,
                            std::shared_ptr<PermissionPanelData> _permissionData, std::function<void()> _onComplete);

  // A photo file's image as the album shows it: 24-bit RGB, refused when it is not a JPEG image, does not
  // decode or is larger than MAX_PHOTO_DIMENSION on a side. Safe on worker threads.
  static engine::IoResult<engine::Texture> DecodePhoto(std::span<const uint8_t> _bytes);

  // ---- the cached textures ----
  // Null for a photo that has no page in this visit.
  std::shared_ptr<engine::Texture> GetStockTexture(const std::string& _photoName) const override;
  std::shared_ptr<engine::Texture> GetEditedTexture(const std::string& _photoName) const override;
  // Loads raw pixels (24-bit RGB, bottom row first, the cached texture's size) into the photo's edited
  // texture and shows them on its page. Fails, changing nothing, for an unknown photo or data of another
  // size.
  engine::IoStatus SetEdits(const std::string& _photoName, std::span<const uint8_t> _data) override;

  // Names of the photos with a page, in page order (tests and the automation dump).
  std::vector<std::string> PageNames() const;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  engine::Task<> AwakePoint() override;
  engine::Task<> StartPoint() override;
  engine::Task<> ExitPoint() override;

 private:
  struct Textures {
    std::shared_ptr<engine::Texture> Stock;
    std::shared_ptr<engine::Texture> Edited;
  };
  // What PanelManager::OnBack holds while the album is loaded; a named type, so that the album can tell
  // its own handler from another's before it clears it.
  struct BackHandler {
    engine::Ref<AlbumManager> Album;
    void operator()() const;
  };

  std::string Where() const;
  IEditCanvas* Canvas() const;

  // ---- pages ----
  engine::Task<> BuildPages();
  // Makes the page of one loaded photo; false (and nothing left of it) when the template lacks a part.
  bool AddPage(const std::string& _name, Textures _textures);

  // ---- page buttons ----
  void AskDelete(const std::string& _name);
  engine::Task<> DeletePage(std::string _name);
  void EditPhoto(const std::string& _name);
  void ExportPhoto(const std::string& _name);
  void AskReset();
  void RunSavedIndicator();
  void KillSavedIndicator();

  // ---- the back key ----
  void OnBackKey();
  void ClearBackHandler();
  void LoadLevelSelect();

  // ---- authored fields ----
  engine::ObjectRef<engine::Button> back;
  engine::ObjectRef<engine::Button> backEdit;
  engine::ObjectRef<engine::Button> resetEdit;
  engine::ObjectRef<engine::Button> saveEdit;
  engine::ObjectRef<HorizontalPagedScroll> scroller;
  engine::AssetRef pageTemplate;
  engine::ObjectRef<engine::GameObject> savedIndicator;
  engine::ObjectRef<engine::GameObject> waitingPanel;
  engine::ObjectRef<engine::GameObject> editCanvas;  // the object whose component implements IEditCanvas

  PickerTemplate pageMaker;
  engine::Sequence savedIndicatorSeq;
  std::map<std::string, Textures> textures;
  std::map<std::string, engine::Ref<engine::RawImage>> pagePhotos;
  std::vector<std::string> pageOrder;
};

}  // namespace game
