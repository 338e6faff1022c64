#pragma once
// EditCanvas: the album's photo editor. Opening it on a photo grows the canvas from the photo's place on
// its page to the whole usable screen, shows the photo's saved light, filter and stamps as live objects
// over the stock photo and slides the edit controls in; closing it slides them out, optionally saves, and
// shrinks the canvas back onto the page. Both moves block touches and keys for their whole length.
//
//   <Object name="Edit Canvas">
//     <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><CanvasGroup/>
//     <AspectRatioFitter aspectMode="HeightControlsWidth"/>
//     <EditCanvas image="Edit Canvas/Photo" categoryBuilder="Edit Canvas/Category Builder"
//                 group="Edit Canvas" stampEditor="Edit Canvas/Stamp Editor">
//       <editUIs><Ref path="Edit Canvas/Category Builder"/> ...</editUIs>
//     </EditCanvas>
//     ...
//
// Saving burns the edits into the photo's edited file by a screenshot of the canvas (which then fills the
// usable screen and shows nothing but the photo and its edits) and writes the light, the filter and the
// stamps into the photo's record. The stock file is never written, so a reset always brings the photo as
// taken back. The edited file is written (to a temporary file, then renamed over the old one) before the
// album file (the same way), so after a crash at any moment both are whole and the record's files exist.
//
// Sections: constants; authored fields; the editor's interface; the photo editor (pickers); lifecycle;
// moves; saving.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RawImage.h"
#include "game/album/IEditCanvas.h"
#include "game/album/StampEditor.h"
#include "game/core/Session.h"
#include "game/core/Singleton.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/IStampEditor.h"

namespace game {

class IPhotoTextures;

class EditCanvas : public Singleton<EditCanvas>, public IPhotoEditor, public IEditCanvas {
 public:
  // The editor itself (IPhotoEditor::Instance gives the registered one, the same object as an interface).
  using Singleton<EditCanvas>::Instance;

  // ---- constants ----
  static constexpr float GROW_TIME = 1.0f;      // the growth from the page, and the shrink back
  static constexpr float CONTROLS_TIME = 0.5f;  // the edit controls sliding out before a save
  static constexpr const char* LIGHTS = "Lights";
  static constexpr const char* FILTER = "Filter";

  // ---- authored fields ----
  engine::ObjectRef<engine::RawImage> image;
  engine::ObjectRef<CategoryBuilder> categoryBuilder;
  engine::ObjectRef<engine::CanvasGroup> group;
  std::vector<engine::ObjectRef<engine::CanvasGroup>> editUIs;  // hidden while a stamp is selected
  engine::ObjectRef<game::StampEditor> stampEditor;

  void Visit(engine::FieldVisitor& _v) override;

  // ---- the editor's interface ----
  // One-time set-up (the album's start point): hides the canvas, fits it to the usable screen's ratio,
  // builds the category picker.
  void Build() override;
  // Opens the editor on photo _photoName, shown on its page with height _size.y (the fitter gives the
  // width) at world position _worldPosition. Does nothing while the editor is open or moving.
  engine::Task<> Activate(const std::string& _photoName, engine::Vector2 _size, engine::Vector2 _worldPosition) override;
  // Closes the editor, saving first when _save. Does nothing unless the editor is open (not moving).
  engine::Task<> Deactivate(bool _save) override;
  // Removes every edit on the canvas; the photo's record and files are unchanged until a save.
  void Reset() override;

  // From the end of an opening to the end of the next closing (the moves block input meanwhile).
  bool Active() const override { return active; }
  // True while a move (opening or closing) runs.
  bool Moving() const { return moving; }
  // The edit controls (editUIs) are shown: false while a stamp is selected.
  bool UIActive() const override { return uiActive; }
  void SetUIActive(bool _on);
  bool StampSelected() const override { return Stamp::CurrentStamp() != nullptr; }
  void DeselectAllStamps() override { Stamp::DeselectAllStamps(); }
  // Raised with true when no edit is present (no light, no filter, no stamp), with false otherwise.
  engine::Event<bool>& OnAllDefault() override { return onAllDefault; }
  void CheckIfAllDefault();

  // ---- the photo editor (what the pickers ask) ----
  const std::string& PhotoName() const override { return photoName; }
  IStampEditor* StampEditor() override { return stampEditor.Get(); }

 protected:
  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;

 private:
  // ---- moves ----
  struct MoveGuard;
  void ShowGroup(bool _on);
  static IPhotoTextures* Textures();
  void ShowTexture(bool _stock);
  // ---- saving ----
  engine::Task<> SaveEdits();

  engine::Event<bool> onAllDefault;
  engine::Ref<engine::RectTransform> rt;
  engine::Vector2 sizeDelta;
  engine::Vector2 anchoredPosition;
  std::string photoName;
  bool active = false;
  bool moving = false;
  bool uiActive = true;
  std::weak_ptr<Session> subscribedSession;  // whose OnSavedLayerChanged we hear
  int savedLayerToken = 0;
  int stampCountToken = 0;
};

}  // namespace game
