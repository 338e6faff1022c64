#include "game/styling/ItemBuilder.h"

// Sections: authored fields; lifecycle; sliding; the picker's interface; template checks; thumbnails;
// choices.

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/assets/PrefabManager.h"
#include "game/assets/SpriteManager.h"
#include "game/core/AudioManager.h"
#include "game/core/TransitionManager.h"
#include "game/data/LockManager.h"
#include "game/data/TransparencyManager.h"
#include "game/menus/CoinsForItemPanelData.h"
#include "game/styling/CurrentSession.h"
#include "game/styling/IStampEditor.h"
#include "game/styling/StylingScene.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

constexpr const char* COINS_FOR_ITEM = "Coins For Item";
constexpr const char* CLICK = "Click UI";

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }
std::string Cyan(long long _n) { return Extensions::Color(_n, "cyan"); }

void PlayClick() { AudioManager::PlaySFX(CLICK).Forget(); }

bool InEventsDressup() {
  const Session& s = CurrentSession();
  return s.Type == GameType::Events && s.Scene == GameSceneType::Dressup;
}

void ClearBubble() {
  if (IDressupScene* scene = IDressupScene::Active()) scene->ClearAnyMessageBubble();
  else engine::Log::Error("No dress-up scene is active to clear the speech bubble");
}

// Puts _toggle in _group, on exactly when _on, telling no listener of the toggle. It leaves its group
// first when it is to go off: a group that keeps one toggle on would refuse to let the last one go.
void PutInGroup(engine::Toggle* _toggle, engine::ToggleGroup* _group, bool _on) {
  if (_toggle->Group() != _group || (_toggle->IsOn() && !_on)) _toggle->SetGroup(nullptr);
  _toggle->SetIsOnWithoutNotify(_on);
  if (_toggle->Group() != _group) _toggle->SetGroup(_group);
}

}  // namespace

// ---- authored fields ----

void ItemBuilder::Visit(engine::FieldVisitor& _v) {
  _v.Field("scroller", scroller);
  _v.Field("group", group);
  _v.Field("pageTemplate", pageTemplate);
  _v.Field("toggleTemplate", toggleTemplate);
  _v.Field("toggleGroup", toggleGroup);
  _v.Field("extraToggleGroup", extraToggleGroup);
  _v.Field("extendTime", extendTime);
  _v.Field("extendedPosition", extendedPosition);
  _v.Field("retractedPosition", retractedPosition);
  _v.Field("characterContainer", characterContainer);
}

std::string ItemBuilder::Where() const {
  std::string at = AuthoredAt();
  std::string path = Owner() ? Owner()->Path() : std::string("no object");
  return "ItemBuilder on " + Cyan(path) + (at.empty() ? "" : " (" + at + ")");
}

// ---- lifecycle ----

void ItemBuilder::Awake() {
  rt = Transform();
  rt->SetAnchoredPosition(retractedPosition);
  const Session& s = CurrentSession();
  if (s.Scene == GameSceneType::Album) togglesPerPage = TOGGLES_PER_PAGE_ALBUM;
  else togglesPerPage = s.Type == GameType::Events ? TOGGLES_PER_PAGE_EVENTS : TOGGLES_PER_PAGE_LOOKS;
  pageMaker.Load(pageTemplate, "pageTemplate", Where());
  toggleMaker.Load(toggleTemplate, "toggleTemplate", Where());
}

void ItemBuilder::OnDestroy() {
  seq.Kill();
  materials.DestroyAll();
}

// ---- sliding ----

float ItemBuilder::RetractTime() const {
  float whole = (extendedPosition - retractedPosition).Length();
  if (whole <= 0) return 0;
  engine::RectTransform* r = rt ? rt : Transform();
  return extendTime * (r->AnchoredPosition() - retractedPosition).Length() / whole;
}

engine::Tween ItemBuilder::SlideTo(engine::Vector2 _target, float _duration) {
  // A picker whose object was never active has not placed itself yet; it slides from where it stands.
  if (!rt) rt = Transform();
  return engine::tweens::DoAnchorPos(rt, _target, _duration);
}

void ItemBuilder::SetBlocksRaycasts(bool _on) {
  if (engine::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(_on);
}

// ---- the picker's interface ----

void ItemBuilder::Build(const Category& _category) {
  if (ZoomView* view = characterContainer.Get()) view->ZoomOut().Forget();
  category = _category;
  seq.Kill();
  engine::Ref<ItemBuilder> self(this);
  // The last request wins: a Build or Hide during this one kills it wherever it stands. Touches stay off
  // until the scroll-through (2 x extendTime from the slide out) has had time to end.
  seq = engine::TweenManager::CreateSequence();
  seq.AppendCallback([self] { if (self) self->SetBlocksRaycasts(false); })
      .Append(SlideTo(retractedPosition, RetractTime()))
      .AppendCallback([self] { if (self) self->GenerateToggles(); })
      .AppendCallback([self] {
        if (self && self->scroller) self->scroller->ScrollThru(2 * self->extendTime).Forget();
      })
      .Append(SlideTo(extendedPosition, extendTime))
      .AppendInterval(extendTime)
      .AppendCallback([self] { if (self) self->SetBlocksRaycasts(true); });
  seq.SetTarget(Key());
}

void ItemBuilder::Hide() {
  seq.Kill();
  engine::Ref<ItemBuilder> self(this);
  seq = engine::TweenManager::CreateSequence();
  seq.AppendCallback([self] { if (self) self->SetBlocksRaycasts(false); })
      .Append(SlideTo(retractedPosition, RetractTime()));
  seq.SetTarget(Key());
}

void ItemBuilder::Reset() {
  for (engine::ToggleGroup* g : {toggleGroup.Get(), extraToggleGroup.Get()})
    if (g) g->SetAllTogglesOff(false);
  // Thumbnails on a page that is not shown yet are no active members of their group.
  for (Page& page : pages)
    for (Thumbnail& t : page.Thumbnails)
      if (engine::Toggle* toggle = t.Toggle.Get()) toggle->SetIsOnWithoutNotify(false);
}

int ItemBuilder::ThumbnailCount() const {
  int n = 0;
  for (const Page& page : pages) n += int(page.Thumbnails.size());
  return n;
}

engine::Toggle* ItemBuilder::ThumbnailAt(int _position) const {
  const Thumbnail* t = Find(_position);
  return t ? t->Toggle.Get() : nullptr;
}

// ---- template checks ----

ItemBuilder::ThumbnailParts ItemBuilder::ThumbnailParts::Of(engine::GameObject* _root) {
  ThumbnailParts parts;
  parts.Toggle = _root->GetComponent<engine::Toggle>();
  parts.Image = parts.Toggle ? dynamic_cast<engine::Image*>(parts.Toggle->TargetGraphic()) : nullptr;
  parts.Badge = _root->ChildCount() > 1 ? _root->GetChild(1) : nullptr;
  engine::GameObject* label = parts.Badge && parts.Badge->ChildCount() > 0 ? parts.Badge->GetChild(0) : nullptr;
  parts.Label = label ? label->GetComponent<engine::Text>() : nullptr;
  return parts;
}

const char* ItemBuilder::ThumbnailParts::Unusable() const {
  if (!Toggle) return "has no Toggle on its root object";
  if (!Image) return "has no Image as its Toggle's target graphic (the thumbnail picture)";
  return nullptr;
}

const char* ItemBuilder::ThumbnailParts::Incomplete() const {
  if (!Badge) return "has no lock badge (its second child)";
  if (!Label) return "has a lock badge (its second child) without a Text label as the badge's first child";
  return nullptr;
}

std::string ItemBuilder::CheckToggleTemplate(const engine::SceneDocument& _template) {
  // Built under an inactive holder, so none of its components runs.
  engine::GameObject* holder = engine::GameObject::Create("Template Check");
  holder->SetActive(false);
  std::string problem;
  try {
    ThumbnailParts parts = ThumbnailParts::Of(_template.Instantiate(holder));
    const char* lack = parts.Unusable();
    if (!lack) lack = parts.Incomplete();
    if (lack) problem = _template.FileName() + ": the item thumbnail " + lack;
  } catch (const std::exception& e) {
    problem = _template.FileName() + ": " + e.what();
  }
  engine::GameObject::DestroyImmediate(holder);
  return problem;
}

// ---- thumbnails ----

void ItemBuilder::GenerateToggles() {
  if (TransitionManager::Loading()) return;
  ItemLayer* layer = category.Layer.Get();
  if (!layer || !layer->Item()) {
    engine::Log::Error(Where() + ": the category to show has no item layer; no thumbnails");
    return;
  }
  const Item& entry = *layer->Item();
  if (ZoomView* view = characterContainer.Get()) view->SetCurrentZoom(entry.ZoomType());
  FadeTransparents(entry);

  const Session& s = CurrentSession();
  ItemLayer* extra = category.ExtraLayer.Get();
  Counts counts;
  counts.Layer = entry.ItemCount();
  counts.Extra = extra && extra->Item() ? extra->Item()->ItemCount() : 0;
  counts.Saved = s.GetSavedLayer(entry.Name());
  counts.SavedExtra = counts.Extra > 0 ? s.GetSavedLayer(extra->Item()->Name()) : 0;
  int level = Item::SheetLevel();
  counts.LayerNames = &thumbnailNames.For(entry, level);
  counts.ExtraNames = counts.Extra > 0 ? &thumbnailNames.For(*extra->Item(), level) : nullptr;
  int total = counts.Layer + counts.Extra;

  // Reuse what exists, in order; what lies past the new count goes, and so does a page left empty.
  // Whether a thumbnail or page came or went: only then has the scroller anything new to lay out.
  bool changed = false;
  int p = 1;
  for (size_t i = 0; i < pages.size();) {
    Page& page = pages[i];
    for (size_t j = 0; j < page.Thumbnails.size();) {
      if (p > total || !page.Thumbnails[j].Toggle) {
        changed = true;
        RemoveThumbnail(page.Thumbnails[j]);
        page.Thumbnails.erase(page.Thumbnails.begin() + long(j));
        continue;
      }
      Configure(page.Thumbnails[j], p++, counts);
      ++j;
    }
    if (page.Thumbnails.empty() || !page.Object) {
      if (engine::GameObject* o = page.Object.Get()) engine::GameObject::DestroyImmediate(o);
      pages.erase(pages.begin() + long(i));
      changed = true;
      continue;
    }
    ++i;
  }

  if (pages.empty() && MakePage()) changed = true;
  while (p <= total && !pages.empty()) {
    changed = true;
    if (int(pages.back().Thumbnails.size()) >= togglesPerPage && !MakePage()) break;
    size_t last = pages.size() - 1;
    if (!MakeThumbnail(last, p, counts)) break;
    if (int(pages[last].Thumbnails.size()) == togglesPerPage)
      if (engine::GameObject* o = pages[last].Object.Get()) o->SetActive(true);
    ++p;
  }
  FitScroller(changed);
}

void ItemBuilder::FadeTransparents(const Item& _entry) {
  const std::vector<const Item*>& faded = _entry.Transparents();
  if (faded.empty()) return;
  IStylingScene* scene = IStylingScene::Active();
  ICategoryBuilder* picker = scene ? scene->CategoryBuilder() : nullptr;
  if (!picker) {
    engine::Log::Error(Where() + ": no category picker in the active scene to fade what " + Cyan(_entry.Name()) +
                       " names among its transparents");
    return;
  }
  const Session& s = CurrentSession();
  for (const Item* other : faded) {
    Category* c = picker->GetCategory(*other);
    if (!c) {
      engine::Log::Error(Where() + ": " + Cyan(_entry.Name()) + " names " + Cyan(other->Name()) +
                         " among its transparents, which the scene's category picker does not offer");
      continue;
    }
    for (ItemLayer* l : {c->Layer.Get(), c->ExtraLayer.Get()}) {
      if (!l || !l->Item()) continue;
      float opacity = ItemLayer::ALPHA_TRANSPARENT;
      if (TransparencyManager::IsTransparent(s.Type, s.Level, l->Item()->Name(), l->Index(), opacity))
        l->SetTransparency(opacity);
    }
  }
}

ItemBuilder::Page* ItemBuilder::MakePage() {
  HorizontalPagedScroll* pager = scroller.Get();
  engine::RectTransform* content = pager ? pager->Content() : nullptr;
  if (!content) {
    engine::Log::Error(Where() + ": its scroller has no content to hold the pages; no thumbnails");
    return nullptr;
  }
  engine::GameObject* page = pageMaker.Make(content->Owner(), "Page " + std::to_string(pages.size() + 1), Where());
  if (!page) return nullptr;
  pages.push_back(Page{engine::Ref<engine::GameObject>(page), {}});
  pages.back().Thumbnails.reserve(size_t(togglesPerPage));
  return &pages.back();
}

bool ItemBuilder::MakeThumbnail(size_t _page, int _position, const Counts& _counts) {
  engine::GameObject* o = toggleMaker.Make(pages[_page].Object.Get(), "Item " + std::to_string(_position), Where());
  if (!o) return false;
  const std::string& file = toggleMaker.FileName();
  ThumbnailParts parts = ThumbnailParts::Of(o);
  if (const char* lack = parts.Unusable()) {
    engine::Log::Error(Where() + ": the item thumbnail of " + file + " " + lack + "; no thumbnails");
    engine::GameObject::DestroyImmediate(o);
    return false;
  }
  if (const char* lack = parts.Incomplete(); lack && !badgeErrorLogged) {
    // Once per picker: every thumbnail is made from the same file.
    badgeErrorLogged = true;
    engine::Log::Error(Where() + ": the item thumbnail of " + file + " " + lack + "; locked items show no price");
  }
  Thumbnail t;
  t.Toggle = engine::Ref<engine::Toggle>(parts.Toggle);
  t.Image = engine::Ref<engine::Image>(parts.Image);
  t.Badge = engine::Ref<engine::GameObject>(parts.Badge);
  t.Label = engine::Ref<engine::Text>(parts.Label);
  materials.Give(parts.Image);
  pages[_page].Thumbnails.push_back(t);
  Configure(pages[_page].Thumbnails.back(), _position, _counts);
  o->SetActive(true);
  // Bound to the position: whichever item the thumbnail shows later, the handler reads it then.
  parts.Toggle->OnValueChanged.AddListener(this, [this, _position](bool _on) { OnChoice(_position, _on); });
  return true;
}

void ItemBuilder::Configure(Thumbnail& _thumbnail, int _position, const Counts& _counts) {
  engine::Toggle* toggle = _thumbnail.Toggle.Get();
  bool extra = _position > _counts.Layer;
  ItemLayer* x = extra ? category.ExtraLayer.Get() : category.Layer.Get();
  if (!toggle || !x || !x->Item()) return;
  int k = extra ? _position - _counts.Layer : _position;
  PutInGroup(toggle, extra ? extraToggleGroup.Get() : toggleGroup.Get(), k == (extra ? _counts.SavedExtra : _counts.Saved));
  const Item& entry = *x->Item();
  if (engine::Image* image = _thumbnail.Image.Get()) {
    // What Item::SetThumbnail does, with the sprite's name made once per category.
    ThumbnailNames::List* names = extra ? _counts.ExtraNames : _counts.LayerNames;
    if (names) SpriteManager::SetSprite(image, entry.Name(), names->Get(k));
    if (engine::GameObject* o = image->Owner()) o->SetActive(image->GetSprite() != nullptr);
  }

  const Session& s = CurrentSession();
  LockType lock = LockType::None;
  int cost = 0;
  bool locked = LockManager::IsLocked(s.Type, s.Scene, s.Level, entry.Name(), k, lock, cost);
  if (engine::GameObject* badge = _thumbnail.Badge.Get()) badge->SetActive(locked);
  // The price, then the coin: the label's sprite 1.
  if (engine::Text* label = _thumbnail.Label.Get(); label && locked && cost != _thumbnail.Price) {
    label->SetText(std::to_string(cost) + "<sprite index=\"1\">");
    _thumbnail.Price = cost;
  }
}

void ItemBuilder::RemoveThumbnail(Thumbnail& _thumbnail) {
  materials.Drop(_thumbnail.Image.Id());
  if (engine::Toggle* toggle = _thumbnail.Toggle.Get()) engine::GameObject::DestroyImmediate(toggle->Owner());
}

const ItemBuilder::Thumbnail* ItemBuilder::Find(int _position) const {
  if (_position < 1) return nullptr;
  int p = 1;
  for (const Page& page : pages)
    for (const Thumbnail& t : page.Thumbnails)
      if (p++ == _position) return &t;
  return nullptr;
}

void ItemBuilder::FitScroller(bool _changed) {
  HorizontalPagedScroll* pager = scroller.Get();
  if (!pager) return;
  // With the same thumbnails on the same pages the scroller's pages, their size and its layout are as
  // they were: a switch between two categories of one size costs no more than showing their pictures.
  if (_changed) {
    if (CurrentSession().Scene != GameSceneType::Album) {
      float n = float(togglesPerPage);
      float width = n * TOGGLE_SIZE_X + n * TOGGLE_SPACING + 2 * TOGGLE_PADDING;
      pager->SetCustomSize(width, TOGGLE_SIZE_Y);
      pager->Transform()->SetSizeDelta({width, TOGGLE_SIZE_Y});
    }
    pager->RefreshLayout();
    // Switched off and on again, so the new row of pages is laid out.
    engine::GameObject* o = pager->Owner();
    bool wasActive = o->ActiveSelf();
    o->SetActive(false);
    o->SetActive(wasActive);
  }
  pager->SetPage(0);
}

// ---- choices ----

bool ItemBuilder::AnyOn(int _first, int _last) const {
  int p = 1;
  for (const Page& page : pages)
    for (const Thumbnail& t : page.Thumbnails) {
      if (p >= _first && p <= _last)
        if (engine::Toggle* toggle = t.Toggle.Get(); toggle && toggle->IsOn()) return true;
      ++p;
    }
  return false;
}

void ItemBuilder::OnChoice(int _position, bool _on) {
  ItemLayer* layer = category.Layer.Get();
  if (!layer || !layer->Item()) return;
  int n = layer->Item()->ItemCount();
  bool extra = _position > n;
  ItemLayer* x = extra ? category.ExtraLayer.Get() : layer;
  if (!x || !x->Item()) return;
  const Item& entry = *x->Item();
  int k = extra ? _position - n : _position;
  const Session& s = CurrentSession();

  // The player switched the chosen item off: back to the default look.
  if (!(extra ? AnyOn(n + 1, n + entry.ItemCount()) : AnyOn(1, n))) {
    PlayClick();
    if (!entry.Stamp()) {
      x->SetIndex(0);
      if (InEventsDressup()) ClearBubble();
      x->Save();
    }
  }
  if (!_on) return;

  LockType lock = LockType::None;
  int cost = 0;
  if (!LockManager::IsLocked(s.Type, s.Scene, s.Level, entry.Name(), k, lock, cost)) {
    // In the dress-up scene the particle burst brings its own sound.
    if (s.Scene != GameSceneType::Dressup) PlayClick();
    if (entry.Stamp()) {
      // A stamp is dropped on the photo; its thumbnail never stays chosen.
      if (engine::Toggle* t = ThumbnailAt(_position)) t->SetIsOnWithoutNotify(false);
      IPhotoEditor* editor = IPhotoEditor::Instance();
      IStampEditor* stamps = editor ? editor->StampEditor() : nullptr;
      if (stamps) stamps->CreateStamp(entry, k, 0, 0, 0, STAMP_SCALE, true);
      else engine::Log::Error(Where() + ": no photo editor with a stamp editor to add a stamp of " + Cyan(entry.Name()));
      return;
    }
    x->SetIndex(k);
    x->CheckExclusives();
    x->EmitParticles();
    if (InEventsDressup()) layer->CheckForMessage();
    x->Save();
    return;
  }

  // Locked: the previous choice stays until the coins have paid for this one.
  PlayClick();
  const Thumbnail* tapped = Find(_position);
  if (!tapped) return;
  if (engine::Toggle* t = tapped->Toggle.Get()) t->SetIsOnWithoutNotify(false);
  int saved = s.GetSavedLayer(entry.Name());
  if (saved != 0)
    if (engine::Toggle* previous = ThumbnailAt(extra ? n + saved : saved)) previous->SetIsOnWithoutNotify(true);
  OpenCoinUnlock(*tapped, _position, *x, k, cost);
}

void ItemBuilder::OpenCoinUnlock(const Thumbnail& _thumbnail, int _position, const ItemLayer& _layer, int _index,
                                 int _cost) {
  auto prefab = PrefabManager::GetPrefab(COINS_FOR_ITEM);
  if (!prefab) {
    engine::Log::Error(Where() + ": the template " + Cyan(COINS_FOR_ITEM) + " is not loaded; item " + Cyan(_index) +
                       " of " + Cyan(_layer.Item()->Name()) + " stays locked");
    return;
  }
  const Session& s = CurrentSession();
  auto data = std::make_shared<CoinsForItemPanelData>();
  data->EnableBackground = true;
  data->Cost = _cost;
  data->Level = s.Level;
  data->Type = s.Type;
  data->SceneType = s.Scene;
  data->Category = _layer.Item()->Name();
  data->Index = _index;
  data->IconCopy = _thumbnail.Image;
  engine::Toggle* toggle = _thumbnail.Toggle.Get();
  data->CoinDestination = toggle ? engine::Vector3(toggle->Transform()->WorldPosition()) : engine::Vector3{};
  // Handles: the panel completes frames later, and the picker or the thumbnail may be gone by then.
  data->OnComplete = [self = engine::Ref<ItemBuilder>(this), badge = _thumbnail.Badge, thumbnail = _thumbnail.Toggle,
                      _position] {
    if (engine::GameObject* b = badge.Get()) b->SetActive(false);
    engine::Toggle* t = thumbnail.Get();
    if (!t) return;
    // Turning it on runs the choice again, which finds the item unlocked now and applies it. A group that
    // keeps one toggle on may have kept it on when the tap was undone: then the choice is run directly.
    if (!t->IsOn()) t->SetIsOn(true);
    else if (ItemBuilder* builder = self.Get()) builder->OnChoice(_position, true);
  };
  PanelManager::AddPanel(prefab, data).Forget();
}

}  // namespace game
