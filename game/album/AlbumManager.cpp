/*
 * Loads the current mode's photos, decodes them on workers and gives each a page whose buttons
 * delete, edit or export it. BuildPages starts the loads and passes each result to AddPage, which
 * fills textures, pagePhotos and pageOrder; button handlers and the edit canvas then find a photo
 * by its name. Loading and exporting are free coroutines that own their data and can outlive the
 * scene, so callbacks reach the album through a Ref they check first. Awake has to run before the
 * awake point, because it loads the page template that AddPage uses.
 */
#include "game/album/AlbumManager.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/OnWorker.h"
#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/Application.h"
#include "engine/platform/Gallery.h"
#include "engine/ui/AspectRatioFitter.h"
#include "game/album/SavedIndicator.h"
#include "game/assets/PrefabManager.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/Session.h"
#include "game/core/TransitionManager.h"
#include "game/data/DateTime.h"
#include "game/data/XMLAlbum.h"
#include "game/ui/ConfirmationPanelData.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

std::string Cyan(const std::string& _text) { return Extensions::Color(_text, "cyan"); }

// Without a session the mode falls back to Looks. The photo list and the level select to return to
// both ask here, so they agree on the mode.
GameType CurrentType() { return GameManager::Session ? GameManager::Session->Type : GameType::Looks; }

// ---- loading one photo (plain functions: they hold what they need, never the scene) ----

// Both images of a photo, or why it cannot have a page.
struct LoadedPhoto {
  std::optional<engine::Texture> Stock;
  std::optional<engine::Texture> Edited;
  // Empty means that both images are set. Test this and not the optionals: when only the edited
  // file fails, Stock is already filled although the photo gets no page.
  std::string Problem;
};

// Returns nothing on success, else a phrase that completes BuildPages' log line. A PNG in place of
// the stock photo gives "its stock file is not a JPEG image".
std::optional<std::string> DecodeInto(const std::vector<uint8_t>& _bytes, const char* _which,
                                      std::optional<engine::Texture>& _out) {
  engine::IoResult<engine::Texture> decoded = AlbumManager::DecodePhoto(_bytes);
  if (!decoded) {
    const std::string& why = decoded.Error().Message;
    // The text is matched as well as the code, to tell a foreign format from other corrupt data.
    // The prefix has to stay in step with the message in DecodePhoto, or such files fall through
    // to the general wording below.
    if (decoded.Code() == engine::IoErrorCode::Corrupt && why.starts_with("not a JPEG")) return "its " + std::string(_which) + " file is " + why;
    if (decoded.Code() == engine::IoErrorCode::TooLarge) return "its " + std::string(_which) + " file is " + why;
    return "its " + std::string(_which) + " file does not decode (" + engine::ToString(decoded.Code()) + ": " + why + ")";
  }
  _out = std::move(decoded).Value();
  return std::nullopt;
}

// On a worker: decoding is the slow part of opening the album.
LoadedPhoto DecodeBoth(const std::vector<uint8_t>& _stock, const std::vector<uint8_t>& _edited) {
  LoadedPhoto out;
  // The edited image is decoded only after the stock one succeeded, so the first fault is the one
  // reported.
  if (auto problem = DecodeInto(_stock, "stock", out.Stock)) {
    out.Problem = *problem;
  } else if (auto problem2 = DecodeInto(_edited, "edited", out.Edited)) {
    out.Problem = *problem2;
  }
  return out;
}

// The record is held by value because the coroutine suspends on each read and must keep it alive.
// Missing files and read exceptions both end up in Problem instead of leaving the coroutine, so
// one bad photo cannot break off BuildPages' loop over the others.
engine::Task<LoadedPhoto> LoadPhoto(std::shared_ptr<XMLAlbum::PhotoData> _record) {
  LoadedPhoto out;
  if (!_record) {
    out.Problem = "it has no record";
    co_return out;
  }
  try {
    std::optional<std::vector<uint8_t>> stock = co_await _record->LoadStockPhotoData();
    if (!stock) {
      out.Problem = "its stock file is missing";
      co_return out;
    }
    std::optional<std::vector<uint8_t>> edited = co_await _record->LoadEditedPhotoData();
    if (!edited) {
      out.Problem = "its edited file is missing";
      co_return out;
    }
    out = co_await engine::OnWorker(&DecodeBoth, std::move(*stock), std::move(*edited));
  } catch (const std::exception& e) {
    out = LoadedPhoto{};
    out.Problem = std::string("its files cannot be read (") + e.what() + ")";
  }
  co_return out;
}

// ---- the gallery export ----

engine::IoResult<std::vector<uint8_t>> EncodeForGallery(const std::shared_ptr<const engine::Texture>& _photo) {
  return _photo->EncodeToPNG();
}

// Runs in a fixed order: cover, encode, save, uncover, then answer by permission. All arguments
// are taken by value since the caller has returned long before the end. _onComplete runs only when
// the permission is granted and the file was saved.
engine::Task<> ExportToGallery(std::string _albumName, std::string _photoName, std::shared_ptr<engine::Texture> _photo,
                               engine::Ref<engine::GameObject> _waitingPanel, bool _useTransition,
                               std::shared_ptr<PermissionPanelData> _permissionData, std::function<void()> _onComplete) {
  if (!_photo) {
    engine::Log::Error("No photo to export to the gallery as " + Cyan(_photoName));
    co_return;
  }
  if (engine::Gallery::CheckPermission() == engine::GalleryPermission::ShouldAsk) {
    // The platform's own dialog comes up over the game: the cover is drawn first.
    if (engine::GameObject* w = _waitingPanel.Get()) w->SetActive(true);
    co_await engine::NextFrame();
  }
  // A worker encodes, from a copy, so that an edit saved meanwhile cannot change the pixels under it.
  auto copy = std::make_shared<const engine::Texture>(*_photo);
  engine::IoResult<std::vector<uint8_t>> png = co_await engine::OnWorker(&EncodeForGallery, copy);
  engine::Gallery::SaveResult result;
  if (png) {
    result = engine::Gallery::SaveImage(_albumName, _photoName + ".png", png.Value());
  } else {
    // No save ran that could report a permission, so it is read here: the switch below picks its
    // branch by it.
    result.Permission = engine::Gallery::CheckPermission();
    result.Error = "the photo does not encode: " + png.Error().Message;
  }
  // The panel is looked up again because it may have been destroyed during the encoding. When it
  // is not up, as when the permission was settled beforehand, the extra frame is skipped as well.
  if (engine::GameObject* w = _waitingPanel.Get(); w && w->ActiveSelf()) {
    w->SetActive(false);
    co_await engine::NextFrame();
  }
  switch (result.Permission) {
    case engine::GalleryPermission::Granted:
      if (!result.Saved) {
        engine::Log::Error("The photo " + Cyan(_photoName) + " could not be exported to the gallery: " + result.Error);
        co_return;
      }
      engine::Log::Info("Exported " + Cyan(result.File.string()) + " to the gallery");
      if (_onComplete) _onComplete();
      co_return;
    case engine::GalleryPermission::Denied: {
      auto panel = PrefabManager::GetPrefab("Permission");
      if (!panel) {
        engine::Log::Error("No \"Permission\" panel template: the refusal is not explained");
        co_return;
      }
      if (_useTransition)
        co_await PanelManager::TransitionPanelInto(panel, _permissionData);
      else
        co_await PanelManager::AddPanel(panel, _permissionData);
      co_return;
    }
    case engine::GalleryPermission::ShouldAsk:
      co_return;  // the player closed the platform's dialog without deciding: nothing to say
  }
}

}  // namespace

// ---- shared routines ----

engine::IoResult<engine::Texture> AlbumManager::DecodePhoto(std::span<const uint8_t> _bytes) {
  using engine::IoErrorCode;
  // The type is read from the bytes, not from a file name, and before decoding, so another image
  // format never reaches the JPEG decoder.
  if (engine::ImageCodec::Detect(_bytes) != engine::ImageFileType::Jpeg)
    return engine::IoResult<engine::Texture>::Fail(IoErrorCode::Corrupt, "not a JPEG image");
  engine::IoResult<engine::Texture> decoded = engine::ImageCodec::DecodeJpeg(_bytes, engine::DecodeTarget::RGB24);
  if (!decoded) return decoded;
  const engine::Texture& t = decoded.Value();
  // The limit is inclusive and holds for each side alone: 4096 x 4096 passes, 4097 x 100 is
  // refused.
  if (t.Width() > MAX_PHOTO_DIMENSION || t.Height() > MAX_PHOTO_DIMENSION)
    return engine::IoResult<engine::Texture>::Fail(
        IoErrorCode::TooLarge, std::to_string(t.Width()) + " x " + std::to_string(t.Height()) + " pixels, larger than any photo");
  return decoded;
}

// Dashes stand where a clock would have colons, which some file systems refuse in names. The
// milliseconds are not padded, so names from the same second do not sort by time as text: "-100"
// comes before "-45". The usual result has at most 23 characters, well inside the buffer.
std::string AlbumManager::GetTimeAsString() {
  DateTime now = DateTime::Now();
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d-%d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second(), now.Millisecond());
  return text;
}

// The raw panel pointer becomes a Ref before the coroutine starts, since the panel can go away
// while a worker encodes. Nothing is returned to the caller: a failure shows only in the log, a
// success only through _onComplete.
void AlbumManager::SaveToGallery(std::string _albumName, std::string _photoName, std::shared_ptr<engine::Texture> _photo,
                                 engine::GameObject* _waitingPanel, bool _useTransition,
                                 std::shared_ptr<PermissionPanelData> _permissionData, std::function<void()> _onComplete) {
  ExportToGallery(std::move(_albumName), std::move(_photoName), std::move(_photo), engine::Ref<engine::GameObject>(_waitingPanel),
                  _useTransition, std::move(_permissionData), std::move(_onComplete))
      .Forget();
}

// ---- the cached textures ----

std::shared_ptr<engine::Texture> AlbumManager::GetStockTexture(const std::string& _photoName) const {
  // The result shares ownership, so whoever holds it keeps the pixels alive even after ExitPoint
  // has emptied the map.
  auto it = textures.find(_photoName);
  return it == textures.end() ? nullptr : it->second.Stock;
}

// This is the very object the page draws, not a copy, which is why SetEdits can change the pixels
// in place.
std::shared_ptr<engine::Texture> AlbumManager::GetEditedTexture(const std::string& _photoName) const {
  auto it = textures.find(_photoName);
  return it == textures.end() ? nullptr : it->second.Edited;
}

// Fills the existing texture instead of replacing it, so other holders of the pointer see the new
// pixels too. Only memory changes here; the album's files are not written.
engine::IoStatus AlbumManager::SetEdits(const std::string& _photoName, std::span<const uint8_t> _data) {
  std::shared_ptr<engine::Texture> edited = GetEditedTexture(_photoName);
  if (!edited)
    return engine::IoStatus::Fail(engine::IoErrorCode::NotFound, "the album shows no photo " + _photoName);
  if (engine::IoStatus s = edited->LoadRawTextureData(_data); !s) return s;
  edited->Apply();
  // The page draws the same texture object: setting it again marks the page for the next frame.
  auto page = pagePhotos.find(_photoName);
  // A page that is gone leaves a Ref that yields null; the cached texture has taken the edits all
  // the same, and the call still succeeds.
  if (page != pagePhotos.end())
    if (engine::RawImage* photo = page->second.Get()) photo->SetTexture(edited);
  return {};
}

std::vector<std::string> AlbumManager::PageNames() const { return pageOrder; }

// ---- authored fields ----

void AlbumManager::Visit(engine::FieldVisitor& _v) {
  // The quoted names are the keys of the authored fields. A member can be renamed alone, but a
  // changed string has to be changed in the scene files too.
  _v.Field("back", back);
  _v.Field("backEdit", backEdit);
  _v.Field("resetEdit", resetEdit);
  _v.Field("saveEdit", saveEdit);
  _v.Field("scroller", scroller);
  _v.Field("pageTemplate", pageTemplate);
  _v.Field("savedIndicator", savedIndicator);
  _v.Field("waitingPanel", waitingPanel);
  _v.Field("editCanvas", editCanvas);
}

std::string AlbumManager::Where() const {
  return "AlbumManager on " + Cyan(Owner() ? Owner()->Path() : std::string("no object"));
}

// Looked up on each call rather than kept, so a canvas destroyed meanwhile yields null. Null also
// stands for an object without an IEditCanvas component, and callers have to test for it.
IEditCanvas* AlbumManager::Canvas() const {
  engine::GameObject* o = editCanvas.Get();
  return o ? o->GetComponent<IEditCanvas>() : nullptr;
}

// ---- lifecycle ----

void AlbumManager::Awake() {
  textures.clear();
  // Has to happen before the awake point: AddPage makes its pages from what is loaded here.
  pageMaker.Load(pageTemplate, "pageTemplate", Where());
  engine::Ref<AlbumManager> self(this);
  if (back) back->OnClick.AddListener(this, [this] {
    // The handler goes before the scene load starts, so that the back key cannot ask for a second
    // load during the transition.
    ClearBackHandler();
    LoadLevelSelect();
  });
  if (backEdit) backEdit->OnClick.AddListener(this, [this] {
    if (IEditCanvas* c = Canvas()) c->Deactivate(false).Forget();
  });
  // True keeps the edits; the edit view's back button and the back key pass false.
  if (saveEdit) saveEdit->OnClick.AddListener(this, [this] {
    if (IEditCanvas* c = Canvas()) c->Deactivate(true).Forget();
  });
  if (resetEdit) {
    resetEdit->OnClick.AddListener(this, [this] { AskReset(); });
    // Reset stays disabled until the canvas reports, through the event below, that something
    // differs from the defaults.
    resetEdit->SetInteractable(false);
  }
  // The canvas's event dies with the canvas; the handler checks the album, so nothing needs undoing.
  if (IEditCanvas* c = Canvas())
    c->OnAllDefault().Subscribe([self](bool _allDefault) {
      if (AlbumManager* album = self.Get())
        if (album->resetEdit) album->resetEdit->SetInteractable(!_allDefault);
    });
  PanelManager::OnBack = BackHandler{self};
}

void AlbumManager::OnDestroy() {
  // Every way out clears the handler already; a scene torn down otherwise must not leave it behind.
  ClearBackHandler();
  KillSavedIndicator();
}

// BuildPages uses members after each wait, so it is tied to the album's lifetime.
engine::Task<> AlbumManager::AwakePoint() { co_await engine::WhileAlive(this, BuildPages()); }

engine::Task<> AlbumManager::StartPoint() {
  // A scene without a canvas still opens; a press on "Edit" then only logs an error.
  if (IEditCanvas* c = Canvas()) c->Build();
  co_return;
}

engine::Task<> AlbumManager::ExitPoint() {
  // The pages let go of the photos too, so the memory goes now rather than when the scene is unloaded.
  for (auto& [name, photo] : pagePhotos)
    if (engine::RawImage* p = photo.Get()) p->SetTexture(nullptr);
  // From here on both texture getters answer null, while pagePhotos and pageOrder keep their
  // entries.
  textures.clear();
  KillSavedIndicator();
  co_return;
}

// ---- pages ----

engine::Task<> AlbumManager::BuildPages() {
  if (HorizontalPagedScroll* s = scroller.Get())
    if (auto* fitter = s->GetComponent<engine::AspectRatioFitter>()) fitter->SetAspectRatio(CameraManager::CurrentRatio());
  std::vector<std::string> names = XMLAlbum::GetPhotoNamesOfType(CurrentType());
  // Every photo starts loading now: the reads and decodes run side by side on the workers, and the pages
  // are made in album order as their photos arrive.
  std::vector<std::pair<std::string, engine::Task<LoadedPhoto>>> loads;
  loads.reserve(names.size());
  for (const std::string& name : names) loads.emplace_back(name, LoadPhoto(XMLAlbum::GetPhoto(name)));
  for (auto& [name, load] : loads) {
    LoadedPhoto photo = co_await engine::WhileAlive(this, std::move(load));
    // A photo left out does not disturb the order of the rest: with A, B and C listed and B
    // damaged, the pages are A and C.
    if (!photo.Problem.empty()) {
      engine::Log::Error("The photo " + Cyan(name) + " is left out of the album: " + photo.Problem);
      continue;
    }
    // An empty Problem guarantees both optionals, so they can be dereferenced. Shared pointers are
    // needed because the cache, the page and the edit canvas can hold the same texture.
    Textures t{std::make_shared<engine::Texture>(std::move(*photo.Stock)),
               std::make_shared<engine::Texture>(std::move(*photo.Edited))};
    t.Stock->Apply();
    t.Edited->Apply();
    AddPage(name, std::move(t));
  }
  if (HorizontalPagedScroll* s = scroller.Get()) {
    // Done once after the last page, and also when no photo got one. SetPage comes last because it
    // relies on the finished layout.
    s->RefreshLayout();
    // The earlier state is put back instead of plain true, so a scroller that was hidden stays
    // hidden.
    bool wasActive = s->Owner()->ActiveSelf();
    s->Owner()->SetActive(false);
    s->Owner()->SetActive(wasActive);
    s->SetPage(0);
  }
}

// Checks the whole template before anything is recorded, so a failure leaves the maps, the page
// order and the pager's button list untouched.
bool AlbumManager::AddPage(const std::string& _name, Textures _textures) {
  HorizontalPagedScroll* s = scroller.Get();
  engine::RectTransform* content = s ? s->Content() : nullptr;
  if (!content) {
    engine::Log::Error(Where() + " has no scroller with a content to put the photo " + Cyan(_name) + " in");
    return false;
  }
  engine::GameObject* page = pageMaker.Make(content->Owner(), _name, Where());
  if (!page) return false;
  engine::GameObject* photoObject = page->ChildCount() > 0 ? page->GetChild(0) : nullptr;
  auto* photo = photoObject ? photoObject->GetComponent<engine::RawImage>() : nullptr;
  engine::GameObject* holder = photoObject && photoObject->ChildCount() > 0 ? photoObject->GetChild(0) : nullptr;
  // A missing holder, child or Button component yields null at each step, so the single test below
  // catches every gap in the template.
  auto button = [holder](const char* _child) -> engine::Button* {
    engine::GameObject* o = holder ? holder->FindChild(_child) : nullptr;
    return o ? o->GetComponent<engine::Button>() : nullptr;
  };
  engine::Button* del = button("Delete");
  engine::Button* edit = button("Edit");
  engine::Button* gallery = button("Gallery");
  if (!photo || !del || !edit || !gallery) {
    engine::Log::Error("The page template " + Cyan(pageMaker.FileName()) +
                       " needs a photo (a RawImage) as its first child, holding \"Delete\", \"Edit\" and \"Gallery\" "
                       "buttons in its first child: the photo " + Cyan(_name) + " gets no page");
    // Removed at once, so that the layout refresh at the end of BuildPages does not count the
    // unusable page.
    engine::GameObject::DestroyImmediate(page);
    return false;
  }
  // Must come before the textures are moved into the map: after the move _textures.Edited is null
  // and the page would stay empty.
  photo->SetTexture(_textures.Edited);
  if (auto* fitter = photoObject->GetComponent<engine::AspectRatioFitter>()) fitter->SetAspectRatio(CameraManager::CurrentRatio());
  textures[_name] = std::move(_textures);
  pagePhotos[_name] = engine::Ref<engine::RawImage>(photo);
  pageOrder.push_back(_name);
  page->SetActive(true);

  for (engine::Button* b : {del, edit, gallery}) s->InteractableOnlyOnPageSet.emplace_back(b);
  // The handlers copy the name, because _name refers to a local of BuildPages that is gone by the
  // time a button is pressed.
  del->OnClick.AddListener(this, [this, _name] { AskDelete(_name); });
  edit->OnClick.AddListener(this, [this, _name] { EditPhoto(_name); });
  gallery->OnClick.AddListener(this, [this, _name] { ExportPhoto(_name); });
  return true;
}

// ---- page buttons ----

void AlbumManager::AskDelete(const std::string& _name) {
  auto panel = PrefabManager::GetPrefab("Confirmation");
  if (!panel) {
    engine::Log::Error("No \"Confirmation\" panel template: the photo " + Cyan(_name) + " is not deleted");
    return;
  }
  auto question = std::make_shared<ConfirmationPanelData>();
  question->EnableBackground = true;
  question->Message = DELETE_MESSAGE;
  engine::Ref<AlbumManager> self(this);
  // The open question can outlast the album, so it holds a Ref instead of this. Until the player
  // confirms, nothing is deleted.
  question->OnConfirm = [self, _name] {
    if (AlbumManager* album = self.Get()) album->DeletePage(_name).Forget();
  };
  PanelManager::AddPanel(panel, question).Forget();
}

// Takes the name by value since it is needed after the wait. The page goes first, then the record,
// then the album is saved. The pager removes its nearest page while the record goes by name, so
// this relies on "Delete" being pressed on the page in view.
engine::Task<> AlbumManager::DeletePage(std::string _name) {
  HorizontalPagedScroll* s = scroller.Get();
  if (!s) co_return;
  int left = co_await engine::WhileAlive(this, s->DeleteNearestPage());
  std::erase(pageOrder, _name);
  // The textures stay cached until the exit point, as every other photo's: the edit canvas may hold them.
  if (engine::IoStatus removed = XMLAlbum::RemovePhoto(_name); !removed)
    engine::Log::Error("The photo " + Cyan(_name) + " could not be deleted: " + removed.Error().Message);
  if (engine::IoStatus saved = XMLAlbum::Save(); !saved)
    engine::Log::Error("The album could not be saved after deleting " + Cyan(_name) + ": " + saved.Error().Message);
  // With the last page deleted there is nothing to show, so the album leaves by the same two steps
  // as its back button.
  if (left == 0) {
    ClearBackHandler();
    LoadLevelSelect();
  }
}

void AlbumManager::EditPhoto(const std::string& _name) {
  IEditCanvas* canvas = Canvas();
  if (!canvas) {
    engine::Log::Error(Where() + " has no edit canvas: the photo " + Cyan(_name) + " is not opened for editing");
    return;
  }
  auto page = pagePhotos.find(_name);
  engine::RawImage* photo = page == pagePhotos.end() ? nullptr : page->second.Get();
  if (!photo) return;
  // The canvas grows from the photo as it is drawn: its corners say its size and place, whatever the
  // page's layout and scale make of its rectangle.
  engine::Vector2 corners[4];
  photo->Transform()->GetWorldCorners(corners);
  // Corners 0 and 2 lie opposite each other, so their difference is the drawn size: (100, 50) and
  // (500, 650) give 400 x 600.
  engine::Vector2 size{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  canvas->Activate(_name, size, photo->Transform()->WorldPosition()).Forget();
}

void AlbumManager::ExportPhoto(const std::string& _name) {
  std::shared_ptr<engine::Texture> edited = GetEditedTexture(_name);
  engine::Ref<AlbumManager> self(this);
  // The file is named after the moment of export, not after the photo, so a later export does not
  // take the earlier one's name. A null texture needs no test here: the export logs it and stops.
  // Passing false puts a refusal's panel above the view instead of replacing it.
  SaveToGallery(std::string(engine::Application::ProductName()), GetTimeAsString(), edited, waitingPanel.Get(), false,
                std::make_shared<PermissionPanelData>(), [self, _name] {
                  AlbumManager* album = self.Get();
                  if (!album) return;
                  // Once a visit: the button leaves the pager's list too, or the next glide would wake it.
                  if (HorizontalPagedScroll* s = album->scroller.Get()) {
                    // Walks from the photo to its first child and on to "Gallery", the same path
                    // AddPage took. A change to the template's structure has to be made in both
                    // places.
                    auto page = album->pagePhotos.find(_name);
                    engine::RawImage* photo = page == album->pagePhotos.end() ? nullptr : page->second.Get();
                    engine::GameObject* holder = photo && photo->Owner()->ChildCount() > 0 ? photo->Owner()->GetChild(0) : nullptr;
                    engine::GameObject* o = holder ? holder->FindChild("Gallery") : nullptr;
                    if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) {
                      std::erase(s->InteractableOnlyOnPageSet, engine::Ref<engine::Button>(b));
                      b->SetInteractable(false);
                    }
                  }
                  album->RunSavedIndicator();
                });
}

void AlbumManager::AskReset() {
  auto panel = PrefabManager::GetPrefab("Confirmation");
  if (!panel) {
    engine::Log::Error("No \"Confirmation\" panel template: the edits are not reset");
    return;
  }
  auto question = std::make_shared<ConfirmationPanelData>();
  question->EnableBackground = true;
  question->Message = RESET_MESSAGE;
  engine::Ref<AlbumManager> self(this);
  // The canvas is looked up on confirmation, not when the question opens, as either it or the
  // album may be gone by then.
  question->OnConfirm = [self] {
    if (AlbumManager* album = self.Get())
      if (IEditCanvas* c = album->Canvas()) c->Reset();
  };
  PanelManager::AddPanel(panel, question).Forget();
}

void AlbumManager::RunSavedIndicator() {
  // The sequence is a member so that ExitPoint and OnDestroy can stop a badge that is still
  // running.
  if (engine::GameObject* badge = savedIndicator.Get()) SavedIndicator::Run(badge->Transform(), savedIndicatorSeq);
}

void AlbumManager::KillSavedIndicator() { SavedIndicator::Kill(savedIndicatorSeq); }

// ---- the back key ----

void AlbumManager::BackHandler::operator()() const {
  // The handler sits in a static of PanelManager and can be called after the album is gone; it
  // then does nothing.
  if (AlbumManager* album = Album.Get()) album->OnBackKey();
}

// The order of the tests makes one press undo one level. With a stamp selected and no panel open,
// the first press deselects it, the second closes the canvas and, once that is closed, the third
// leaves for the level select.
void AlbumManager::OnBackKey() {
  AudioManager::PlaySFX("Click UI").Forget();
  IEditCanvas* canvas = Canvas();
  if (canvas && canvas->StampSelected()) {
    canvas->DeselectAllStamps();
  } else if (canvas && canvas->Active()) {
    canvas->Deactivate(false).Forget();  // the edits are dropped
  } else if (PanelManager::Count() > 0) {
    PanelManager::PopPanel().Forget();
  } else {
    // This runs inside the handler being cleared: nothing of the handler is touched after it.
    ClearBackHandler();
    LoadLevelSelect();
  }
}

void AlbumManager::ClearBackHandler() {
  // target gives null when no handler is set or it is of another type. The id comparison covers
  // the remaining case, a handler of the same type belonging to another album instance, which has
  // to stay.
  const BackHandler* ours = PanelManager::OnBack.target<BackHandler>();
  if (ours && ours->Album.Id() == engine::Ref<AlbumManager>(this).Id()) PanelManager::OnBack = nullptr;
}

void AlbumManager::LoadLevelSelect() {
  // The scene name is put together from the mode's text, so each mode needs a level select scene
  // named "LS " and that text.
  TransitionManager::LoadScene("LS " + std::string(ToString(CurrentType())), true, false).Forget();
}

}  // namespace game
