/*
 * Builds the paged row of category toggles and turns their changes into calls on the layers and
 * the item picker. Awake must run before Build, since it loads both templates and sets the page
 * size for the scene. Build fills pages and buttons and gives each toggle two listeners:
 * OnCategoryChanged handles sound, opacity and closing, while OnOpen hands the category to the
 * item picker. Categories whose entry is a stamp are kept out of the saved-index work;
 * SetSavedValues passes them to the photo editor's stamp editor instead.
 */
#include "game/styling/CategoryBuilder.h"

// Sections: authored fields; lifecycle; the picker's interface; template checks; buttons; handlers.

#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/core/AudioManager.h"
#include "game/core/TransitionManager.h"
#include "game/styling/CurrentSession.h"
#include "game/styling/IStampEditor.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }

}  // namespace

// ---- authored fields ----

void CategoryBuilder::Visit(engine::FieldVisitor& _v) {
  _v.Field("categories", categories);
  _v.Field("pageTemplate", pageTemplate);
  _v.Field("toggleTemplate", toggleTemplate);
  _v.Field("toggleGroup", toggleGroup);
  _v.Field("itemBuilder", itemBuilder);
  _v.Field("characterContainer", characterContainer);
  _v.Field("scroller", scroller);
  _v.Field("group", group);
}

// The errors logged here start with this text. A component without an owner reads "no object", and
// the bracketed place is dropped when AuthoredAt gives an empty string.
std::string CategoryBuilder::Where() const {
  std::string at = AuthoredAt();
  std::string path = Owner() ? Owner()->Path() : std::string("no object");
  return "CategoryBuilder on " + Cyan(path) + (at.empty() ? "" : " (" + at + ")");
}

// ---- lifecycle ----

void CategoryBuilder::Awake() {
  GameSceneType scene = CurrentSession().Scene;
  // Any scene other than dress-up and the album gets the makeup count.
  togglesPerPage = scene == GameSceneType::Dressup ? TOGGLES_PER_PAGE_DRESSUP
                   : scene == GameSceneType::Album ? TOGGLES_PER_PAGE_ALBUM
                                                   : TOGGLES_PER_PAGE_MAKEUP;
  pageMaker.Load(pageTemplate, "pageTemplate", Where());
  toggleMaker.Load(toggleTemplate, "toggleTemplate", Where());
  // The token is kept so that OnDestroy can unsubscribe; the Ref covers a call that still arrives
  // once the picker has gone.
  engine::Ref<CategoryBuilder> self(this);
  loadingToken = TransitionManager::OnLoadingChanged.Subscribe([self](bool _loading) {
    if (CategoryBuilder* picker = self.Get()) picker->OnLoadingChanged(_loading);
  });
}

void CategoryBuilder::OnDestroy() {
  // The token is still zero if Awake never ran, and then there is nothing to unsubscribe.
  if (loadingToken) TransitionManager::OnLoadingChanged.Unsubscribe(loadingToken);
  materials.DestroyAll();
}

// ---- the picker's interface ----

void CategoryBuilder::Build() {
  // Built again, the picker starts from nothing rather than adding a second row of buttons.
  for (const auto& p : pages)
    if (engine::GameObject* o = p.Get()) engine::GameObject::DestroyImmediate(o);
  pages.clear();
  // The old buttons, whose images were passed to materials.Give, have gone with their pages by
  // now, so no image is left using what is destroyed here.
  materials.DestroyAll();
  const Session& s = CurrentSession();
  engine::GameObject* page = MakePage();
  int onPage = 0;
  buttons.assign(categories.size(), {});
  for (size_t i = 0; i < categories.size() && page; ++i) {
    // With 4 toggles per page and 9 categories this is true at i = 4 and i = 8, giving pages of 4,
    // 4 and 1. A page is made only when another category is waiting for it, so 8 categories give
    // two pages and no empty third.
    if (onPage >= togglesPerPage) {
      page->SetActive(true);
      page = MakePage();
      onPage = 0;
      if (!page) break;
    }
    // Only a button that was really made takes a place, so a failed category leaves no gap on the
    // page.
    if (MakeButton(page, i)) ++onPage;
    // This runs even when the category got no button, so the character still shows the saved
    // choice. Stamps are passed over here and restored by SetSavedValues.
    for (ItemLayer* l : {categories[i].Layer.Get(), categories[i].ExtraLayer.Get()})
      if (l && l->Item() && !l->Item()->Stamp()) l->SetIndex(s.GetSavedLayer(l->Item()->Name()));
    if (engine::Toggle* button = buttons[i].Get()) {
      button->Owner()->SetActive(true);
      button->OnValueChanged.AddListener(this, [this](bool _on) { OnCategoryChanged(_on); });
      // i is captured by value, so each toggle keeps the index of its own category after the loop
      // has moved on.
      button->OnValueChanged.AddListener(this, [this, i](bool _on) { OnOpen(i, _on); });
    }
  }
  // The loop switches a page on only when it moves to the next one, so the last page is switched
  // on here.
  if (page) page->SetActive(true);
}

// Splits the categories in two: ordinary layers get their saved index at once, while stamp
// categories are gathered and handed over together, so the stamp editor is built at most once per
// call.
void CategoryBuilder::SetSavedValues() {
  const Session& s = CurrentSession();
  std::vector<Category> stamps;
  for (Category& c : categories) {
    ItemLayer* layer = c.Layer.Get();
    if (!layer || !layer->Item()) continue;
    if (layer->Item()->Stamp()) {
      stamps.push_back(c);
      continue;
    }
    layer->SetIndex(s.GetSavedLayer(layer->Item()->Name()));
    if (ItemLayer* extra = c.ExtraLayer.Get(); extra && extra->Item())
      extra->SetIndex(s.GetSavedLayer(extra->Item()->Name()));
  }
  // Without stamps no photo editor is needed, so its absence is not an error outside the album.
  if (stamps.empty()) return;
  IPhotoEditor* editor = IPhotoEditor::Instance();
  IStampEditor* stampEditor = editor ? editor->StampEditor() : nullptr;
  if (!stampEditor) {
    engine::Log::Error(Where() + ": no photo editor with a stamp editor to restore the photo's stamps");
    return;
  }
  stampEditor->Build(editor->PhotoName(), stamps);
}

// Entries are matched by address, not by name, so _data must be the very Item a layer holds; an
// equal copy finds nothing. The result points into categories and goes stale if that vector grows
// or shrinks.
Category* CategoryBuilder::GetCategory(const Item& _data) {
  for (Category& c : categories) {
    if (c.Layer && c.Layer->Item() == &_data) return &c;
    if (c.ExtraLayer && c.ExtraLayer->Item() == &_data) return &c;
  }
  return nullptr;
}

void CategoryBuilder::Reset(Category& _category) {
  ItemLayer* layer = _category.Layer.Get();
  // The stamp test looks at the first layer alone, and its answer decides for the extra layer too.
  if (!layer || IsStamp(layer)) return;
  for (ItemLayer* l : {layer, _category.ExtraLayer.Get()})
    if (l) {
      l->SetIndex(0);
      l->Save();
    }
}

void CategoryBuilder::ResetAll() {
  for (Category& c : categories) Reset(c);
  // The item picker is told only while a category is open, as otherwise it has no thumbnails on
  // show to turn off.
  if (AnyButtonOn())
    if (ItemBuilder* items = itemBuilder.Get()) items->Reset();
  const Session& s = CurrentSession();
  if (s.Type == GameType::Events && s.Scene == GameSceneType::Dressup) {
    if (IDressupScene* scene = IDressupScene::Active()) scene->ClearAnyMessageBubble();
    else engine::Log::Error(Where() + ": no dress-up scene is active to clear the speech bubble");
  }
}

// Index 0 means nothing is chosen. Three categories with layers at 3, 0 and 2, the last with an
// extra layer at 1, give 3.
int CategoryBuilder::CountUsedCategories() const {
  int used = 0;
  for (const Category& c : categories) {
    const ItemLayer* layer = c.Layer.Get();
    if (!layer || IsStamp(layer)) continue;
    if (layer->Index() != 0) ++used;
    if (const ItemLayer* extra = c.ExtraLayer.Get(); extra && extra->Index() != 0) ++used;
  }
  return used;
}

engine::Task<> CategoryBuilder::CloseAll() {
  if (!AnyButtonOn()) co_return;
  // Each button that goes off is heard: the last one closes the item picker.
  if (engine::ToggleGroup* g = toggleGroup.Get()) g->SetAllTogglesOff(true);
  // The buttons are also turned off one by one, since without a toggle group the line above does
  // nothing.
  for (const auto& b : buttons)
    if (engine::Toggle* button = b.Get()) button->SetIsOn(false);
  co_await engine::Delay(CLOSE_TIME);
}

engine::Toggle* CategoryBuilder::Button(size_t _index) const {
  return _index < buttons.size() ? buttons[_index].Get() : nullptr;
}

// ---- template checks ----

const char* CategoryBuilder::ButtonParts(engine::GameObject* _root, engine::Toggle*& _toggle, engine::Image*& _off,
                                         engine::Image*& _on) {
  // All three outputs are set before any test, so some may be null when a message comes back; use
  // them only when the result is nullptr. A check graphic that is not an Image counts as missing,
  // and only the first lack is named.
  _toggle = _root->GetComponent<engine::Toggle>();
  _off = _root->GetComponent<engine::Image>();
  _on = _toggle ? dynamic_cast<engine::Image*>(_toggle->CheckGraphic()) : nullptr;
  if (!_toggle) return "has no Toggle on its root object";
  if (!_off) return "has no Image on its root object (the off picture)";
  if (!_on) return "has no Image as its Toggle's check graphic (the on picture)";
  return nullptr;
}

std::string CategoryBuilder::CheckToggleTemplate(const engine::SceneDocument& _template) {
  // Built under an inactive holder, so none of its components runs.
  engine::GameObject* holder = engine::GameObject::Create("Template Check");
  holder->SetActive(false);
  std::string problem;
  // Instantiate may throw on a bad template. The catch turns that into the returned text, so the
  // holder is destroyed on this path as well.
  try {
    engine::Toggle* toggle = nullptr;
    engine::Image *off = nullptr, *on = nullptr;
    if (const char* lack = ButtonParts(_template.Instantiate(holder), toggle, off, on))
      problem = _template.FileName() + ": the category button " + lack;
  } catch (const std::exception& e) {
    problem = _template.FileName() + ": " + e.what();
  }
  engine::GameObject::DestroyImmediate(holder);
  return problem;
}

// ---- buttons ----

bool CategoryBuilder::IsStamp(const ItemLayer* _layer) { return _layer && _layer->Item() && _layer->Item()->Stamp(); }

engine::GameObject* CategoryBuilder::MakePage() {
  HorizontalPagedScroll* pager = scroller.Get();
  engine::RectTransform* content = pager ? pager->Content() : nullptr;
  if (!content) {
    engine::Log::Error(Where() + ": its scroller has no content to hold the pages; no category buttons");
    return nullptr;
  }
  // The number comes from the pages made so far: with two in the list the next is "Page 3", and
  // after Build has cleared the list the names start at "Page 1" again.
  engine::GameObject* page = pageMaker.Make(content->Owner(), "Page " + std::to_string(pages.size() + 1), Where());
  if (page) pages.emplace_back(page);
  return page;
}

bool CategoryBuilder::MakeButton(engine::GameObject* _page, size_t _index) {
  ItemLayer* layer = categories[_index].Layer.Get();
  if (!layer || !layer->Item()) {
    engine::Log::Error(Where() + ": category " + std::to_string(_index + 1) + " has no item layer; it gets no button");
    return false;
  }
  const Item& entry = *layer->Item();
  engine::GameObject* o = toggleMaker.Make(_page, entry.Name(), Where());
  if (!o) return false;
  engine::Toggle* toggle = nullptr;
  engine::Image *off = nullptr, *on = nullptr;
  if (const char* lack = ButtonParts(o, toggle, off, on)) {
    engine::Log::Error(Where() + ": the category button of " + toggleMaker.FileName() + " " + lack + "; " +
                       Cyan(entry.Name()) + " gets no button");
    // The object already hangs under the page, so leaving it there would show a button that no
    // category answers to.
    engine::GameObject::DestroyImmediate(o);
    return false;
  }
  if (engine::ToggleGroup* g = toggleGroup.Get()) toggle->SetGroup(g);
  materials.Give(off);
  materials.Give(on);
  entry.SetButton(off, false);
  entry.SetButton(on, true);
  // Stored last, so a filled slot in buttons means a toggle that has all its parts and pictures.
  buttons[_index] = engine::Ref<engine::Toggle>(toggle);
  return true;
}

bool CategoryBuilder::AnyButtonOn() const {
  for (const auto& b : buttons)
    if (engine::Toggle* button = b.Get(); button && button->IsOn()) return true;
  return false;
}

// ---- handlers ----

void CategoryBuilder::OnLoadingChanged(bool _loading) {
  // Only the end of loading starts the sweep; the signal that loading has begun is ignored.
  if (_loading || CurrentSession().Scene == GameSceneType::Album) return;
  ScrollThrough().Forget();
}

engine::Task<> CategoryBuilder::ScrollThrough() {
  HorizontalPagedScroll* pager = scroller.Get();
  if (!pager) co_return;
  if (engine::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(false);
  co_await engine::WhileAlive(this, pager->ScrollThru(SCROLL_THRU_TIME));
  // The group is fetched again because it may have gone during the wait. Without this step the
  // buttons would stay deaf to touch after the sweep.
  if (engine::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(true);
}

// A call with _on false while another button is on belongs to a switch between categories and does
// nothing, so the click and the opacity are left to the button that goes on. When the last button
// goes off, both values are false: the click sounds, then the zoom and the item picker are closed.
void CategoryBuilder::OnCategoryChanged(bool _on) {
  bool anyOn = AnyButtonOn();
  if (_on || !anyOn) {
    AudioManager::PlaySFX("Click UI").Forget();
    for (Category& c : categories)
      for (ItemLayer* l : {c.Layer.Get(), c.ExtraLayer.Get()})
        if (l) l->SetTransparency(ItemLayer::ALPHA_DEFAULT);
  }
  if (anyOn) return;
  if (ZoomView* view = characterContainer.Get()) view->SetCurrentZoom(ZoomType::None);
  if (ItemBuilder* items = itemBuilder.Get()) items->Hide();
}

// Off calls are ignored because closing is the work of OnCategoryChanged. _index was fixed when
// Build added the listener, so categories must keep its order for as long as the buttons live.
void CategoryBuilder::OnOpen(size_t _index, bool _on) {
  if (!_on) return;
  if (ItemBuilder* items = itemBuilder.Get()) items->Build(categories[_index]);
}

}  // namespace game
