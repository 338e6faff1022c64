/*
 * Runs the photo editor's opening, closing and saving as coroutines on one canvas. Activate grows
 * the canvas from the page and loads the photo's record into the live layers; Deactivate goes back
 * the same way, with SaveEdits in between when asked. The active and moving flags decide which of
 * the two may start, and photoName has to stay set until the closing is over, because texture
 * lookups and saving go by it. Layer and stamp count changes come back through subscriptions to
 * CheckIfAllDefault, which raises the all-default event.
 */
#include "game/album/EditCanvas.h"

// Sections: authored fields; the editor's interface; lifecycle; moves; saving.

#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/AspectRatioFitter.h"
#include "game/album/IPhotoTextures.h"
#include "game/album/Stamp.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameScene.h"
#include "game/core/InputBlock.h"
#include "game/data/XMLAlbum.h"
#include "game/ui/DynamicUI.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }

}  // namespace

// Ends a move on every way out of it (a failure too), unless the canvas has died meanwhile: its flag is
// then gone with it.
struct EditCanvas::MoveGuard {
  engine::Ref<EditCanvas> Canvas;
  explicit MoveGuard(EditCanvas* _canvas) : Canvas(_canvas) { _canvas->moving = true; }
  ~MoveGuard() {
    if (EditCanvas* c = Canvas.Get()) c->moving = false;
  }
};

// ---- authored fields ----

void EditCanvas::Visit(engine::FieldVisitor& _v) {
  Singleton::Visit(_v);
  _v.Field("image", image);
  _v.Field("categoryBuilder", categoryBuilder);
  _v.Field("group", group);
  _v.Field("editUIs", editUIs);
  _v.Field("stampEditor", stampEditor);
}

// ---- the editor's interface ----

void EditCanvas::Build() {
  ShowGroup(false);
  rt = engine::Ref<engine::RectTransform>(Transform());
  // A ratio of 0 or less is not passed on; the fitter then keeps the one it has.
  if (auto* fitter = Owner()->GetComponent<engine::AspectRatioFitter>(); fitter && CameraManager::CurrentRatio() > 0)
    fitter->SetAspectRatio(CameraManager::CurrentRatio());
  if (CategoryBuilder* picker = categoryBuilder.Get()) picker->Build();
  // A nonzero token means the canvas already listens, so a second Build does not add a second
  // handler.
  if (game::StampEditor* stamps = stampEditor.Get(); stamps && !stampCountToken) {
    engine::Ref<EditCanvas> self(this);
    stampCountToken = stamps->OnStampCountChanged.Subscribe([self](int) {
      if (EditCanvas* canvas = self.Get()) canvas->CheckIfAllDefault();
    });
  }
}

engine::Task<> EditCanvas::Activate(const std::string& _photoName, engine::Vector2 _size, engine::Vector2 _worldPosition) {
  // Copied: the caller's string need not outlive the first wait.
  const std::string name = _photoName;
  // Tested before the input block and the guard exist, so a refused call changes nothing.
  if (active || moving) co_return;
  std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto(name);
  if (!photo) {
    engine::Log::Error("No photo " + Cyan(name) + " in the album to edit");
    co_return;
  }
  if (!rt) rt = engine::Ref<engine::RectTransform>(Transform());
  InputBlock block;
  MoveGuard moved(this);
  // ShowTexture finds the picture by photoName, so the name comes first. The edited picture
  // already carries the edits, which keeps them in view until the live ones replace them.
  photoName = name;
  ShowTexture(false);
  ShowGroup(true);

  // Start as high as the photo on its page and where it is; the fitter gives the width.
  sizeDelta = {0, _size.y - CameraManager::UsableSize().y};
  // With anchors stretched over the parent, sizeDelta is the difference from full size: a photo
  // 300 high on a usable height of 1000 gives 300 - 1000 = -700, and the tween to 0 fills the
  // screen.
  rt->SetSizeDelta(sizeDelta);
  rt->SetWorldPosition(_worldPosition);
  // Read back once the world position is set: Deactivate shrinks the canvas to this place and to
  // sizeDelta.
  anchoredPosition = rt->AnchoredPosition();
  engine::tweens::DoAnchorPos(rt.Get(), {0, 0}, GROW_TIME);
  engine::tweens::DoSizeDelta(rt.Get(), {0, 0}, GROW_TIME);
  co_await engine::WhileAlive(this, engine::Delay(GROW_TIME));

  // SaveEdits reads these two layers back from the session, so they must hold this photo's values
  // before any editing starts.
  if (const auto& session = GameManager::Session) {
    session->SetSavedLayer(LIGHTS, photo->Lights);
    session->SetSavedLayer(FILTER, photo->Filter);
  }
  if (CategoryBuilder* picker = categoryBuilder.Get()) picker->SetSavedValues();
  // The edits are live objects now; under them the photo as taken.
  ShowTexture(true);
  CheckIfAllDefault();
  DynamicUI::TriggerCustomEvent(true);
  // Set last: an opening that ends early leaves active false, and the canvas can be opened again.
  active = true;
}

engine::Task<> EditCanvas::Deactivate(bool _save) {
  if (!active || moving) co_return;
  InputBlock block;
  MoveGuard moved(this);
  // A selected stamp wears its pulse material and glow, which the screenshot would burn into the
  // photo.
  Stamp::DeselectAllStamps();
  if (CategoryBuilder* picker = categoryBuilder.Get()) co_await engine::WhileAlive(this, picker->CloseAll());
  DynamicUI::TriggerCustomEvent(false);
  // Waited out with or without a save, so a closing takes at least 0.5 + 1.0 = 1.5 seconds.
  co_await engine::WhileAlive(this, engine::Delay(CONTROLS_TIME));
  if (_save) co_await engine::WhileAlive(this, SaveEdits());
  // Comes after SaveEdits, which still needs the live edits, and before the edited picture, over
  // which they would be drawn a second time.
  Reset();
  ShowTexture(false);
  if (rt) {
    engine::tweens::DoAnchorPos(rt.Get(), anchoredPosition, GROW_TIME);
    engine::tweens::DoSizeDelta(rt.Get(), sizeDelta, GROW_TIME);
  }
  co_await engine::WhileAlive(this, engine::Delay(GROW_TIME));
  ShowGroup(false);
  photoName.clear();
  active = false;
}

void EditCanvas::Reset() {
  if (CategoryBuilder* picker = categoryBuilder.Get()) picker->ResetAll();
  if (game::StampEditor* stamps = stampEditor.Get()) stamps->ClearAllStamps();
}

void EditCanvas::SetUIActive(bool _on) {
  uiActive = _on;
  for (const auto& ui : editUIs)
    if (engine::CanvasGroup* g = ui.Get()) {
      // Alpha alone would leave invisible controls taking touches, so all three are switched
      // together.
      g->SetAlpha(_on ? 1 : 0);
      g->SetInteractable(_on);
      g->SetBlocksRaycasts(_on);
    }
}

void EditCanvas::CheckIfAllDefault() {
  const CategoryBuilder* picker = categoryBuilder.Get();
  const game::StampEditor* stamps = stampEditor.Get();
  // A missing picker or stamp editor counts as unedited. One stamp with no category in use gives
  // false.
  bool allDefault = (!picker || picker->CountUsedCategories() == 0) && (!stamps || stamps->StampCount() == 0);
  onAllDefault.Raise(allDefault);
}

// ---- lifecycle ----

void EditCanvas::Awake() {
  // When this returns early nothing is registered or subscribed, and OnDestroy finds
  // savedLayerToken still 0.
  if (!SingletonAwake()) return;
  IPhotoEditor::Register(this);
  if (const auto& session = GameManager::Session) {
    engine::Ref<EditCanvas> self(this);
    savedLayerToken = session->OnSavedLayerChanged.Subscribe([self](const std::string&, int) {
      if (EditCanvas* canvas = self.Get()) canvas->CheckIfAllDefault();
    });
    // Held weakly, so the canvas does not prolong the session's life. OnDestroy unsubscribes from
    // this very session, even if GameManager::Session has changed since.
    subscribedSession = session;
  }
}

void EditCanvas::OnDestroy() {
  if (auto session = subscribedSession.lock(); session && savedLayerToken) session->OnSavedLayerChanged.Unsubscribe(savedLayerToken);
  if (game::StampEditor* stamps = stampEditor.Get(); stamps && stampCountToken)
    stamps->OnStampCountChanged.Unsubscribe(stampCountToken);
  // A canvas that is not the registered editor must not remove the one that is.
  if (IPhotoEditor::Instance() == this) IPhotoEditor::Unregister();
  Singleton::OnDestroy();
}

// ---- moves ----

void EditCanvas::ShowGroup(bool _on) {
  if (engine::CanvasGroup* g = group.Get()) {
    g->SetAlpha(_on ? 1 : 0);
    g->SetInteractable(_on);
    g->SetBlocksRaycasts(_on);
  }
}

// Null when the active scene does not implement IPhotoTextures. It is asked anew each time, so no
// pointer to the scene is kept across a wait.
IPhotoTextures* EditCanvas::Textures() { return dynamic_cast<IPhotoTextures*>(GameScene::ActiveScene()); }

void EditCanvas::ShowTexture(bool _stock) {
  engine::RawImage* raw = image.Get();
  if (!raw) return;
  IPhotoTextures* textures = Textures();
  if (!textures) {
    engine::Log::Error("The edit canvas finds no album scene holding the photo " + Cyan(photoName));
    return;
  }
  raw->SetTexture(_stock ? textures->GetStockTexture(photoName) : textures->GetEditedTexture(photoName));
}

// ---- saving ----

engine::Task<> EditCanvas::SaveEdits() {
  // The shared pointer keeps the record alive over the screenshot wait, even if the album lets go
  // of it meanwhile.
  std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto(photoName);
  if (!photo) {
    engine::Log::Error("No photo " + Cyan(photoName) + " in the album to save the edits of");
    co_return;
  }
  // The record changes only once the edited file holds the same edits: a failed capture or write leaves
  // both as they were.
  const int oldLights = photo->Lights, oldFilter = photo->Filter;
  const std::vector<XMLAlbum::PhotoData::StampData> oldStamps = photo->Stamps;
  auto restore = [&] {
    photo->Lights = oldLights;
    photo->Filter = oldFilter;
    photo->Stamps = oldStamps;
  };
  // Without a session the record keeps the light and filter it had.
  if (const auto& session = GameManager::Session) {
    photo->Lights = session->GetSavedLayer(LIGHTS);
    photo->Filter = session->GetSavedLayer(FILTER);
  }
  if (game::StampEditor* stamps = stampEditor.Get()) stamps->Save();

  std::shared_ptr<engine::Texture> shot;
  try {
    shot = co_await engine::WhileAlive(this, CameraManager::TakeScreenshot());
  } catch (const std::exception& e) {
    restore();
    engine::Log::Error("The edits of " + Cyan(photoName) + " were not saved: " + e.what());
    co_return;
  }
  if (!shot) {
    restore();
    engine::Log::Error("The edits of " + Cyan(photoName) + " were not saved: no screenshot");
    co_return;
  }
  if (engine::IoStatus written = photo->SetEditedPhoto(*shot); !written) {
    restore();
    engine::Log::Error("The edits of " + Cyan(photoName) + " were not saved: " + written.Error().Message);
    co_return;
  }
  // The edited file holds the new edits now; the record in memory says the same even if the album file
  // cannot be written (the next save of the album writes it).
  if (engine::IoStatus saved = XMLAlbum::Save(); !saved)
    engine::Log::Error("The album was not saved after editing " + Cyan(photoName) + ": " + saved.Error().Message);
  // By now the save stands; a failure here concerns the cached page texture and is just logged.
  if (IPhotoTextures* textures = Textures())
    if (engine::IoStatus shown = textures->SetEdits(photoName, shot->Data()); !shown)
      engine::Log::Error("The album page of " + Cyan(photoName) + " does not show the new edits: " + shown.Error().Message);
}

}  // namespace game
