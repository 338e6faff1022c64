#pragma once
// CategoryBuilder: the category picker. A paged row of category buttons, one per Category, built from
// templates when the scene starts. Turning a category on brings every layer back to full opacity and
// opens the item picker for it; turning every category off closes the item picker and zooms the
// character out. It also answers the item layers (ICategoryBuilder): finding and clearing a category.
//
//   <Object name="Category Builder">
//     <RectTransform .../><CanvasGroup/>
//     <CategoryBuilder pageTemplate="Category Page" toggleTemplate="Category Button"
//                      toggleGroup="Category Builder/Categories" itemBuilder="Item Builder"
//                      characterContainer="Character" scroller="Category Builder/Scroller"
//                      group="Category Builder">
//       <categories><entry Layer="Character/Rochie" ExtraLayer="Character/Rochie Extra"/> ...</categories>
//     </CategoryBuilder>
//
// Templates (addresses of template files): the page template's root is a page, made under the
// scroller's content; the button template's root carries the Toggle and an Image, which shows the
// category's off picture, and the Image of the toggle's check graphic shows its on picture. Buttons
// are named after their category's entry ("Rochie"), pages "Page 1".."Page N".
//
// After every scene change (outside the album) the picker sweeps through its pages once, touches off
// meanwhile, to show the child that there is more to see.
//
// Sections: constants; authored fields; the picker's interface; template checks; lifecycle; buttons;
// handlers.
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/styling/Category.h"
#include "game/styling/ItemBuilder.h"
#include "game/styling/PickerMaterials.h"
#include "game/styling/PickerTemplate.h"
#include "game/styling/StylingScene.h"
#include "game/ui/HorizontalPagedScroll.h"
#include "game/ui/ZoomView.h"

namespace game {

class CategoryBuilder : public engine::Component, public ICategoryBuilder {
 public:
  // ---- constants ----
  static constexpr int TOGGLES_PER_PAGE_MAKEUP = 4;
  static constexpr int TOGGLES_PER_PAGE_DRESSUP = 5;
  static constexpr int TOGGLES_PER_PAGE_ALBUM = 4;
  static constexpr float SCROLL_THRU_TIME = 1;  // the sweep after a scene change
  static constexpr float CLOSE_TIME = 0.5f;     // CloseAll waits this long for the item picker to close

  // ---- authored fields ----
  std::vector<Category> categories;  // in button order
  engine::AssetRef pageTemplate;
  engine::AssetRef toggleTemplate;
  engine::ObjectRef<engine::ToggleGroup> toggleGroup;
  engine::ObjectRef<ItemBuilder> itemBuilder;
  engine::ObjectRef<ZoomView> characterContainer;  // may be left out
  engine::ObjectRef<HorizontalPagedScroll> scroller;
  engine::ObjectRef<engine::CanvasGroup> group;

  void Visit(engine::FieldVisitor& _v) override;

  // ---- the picker's interface ----
  // Makes the category buttons and shows every layer's saved item.
  void Build();
  // Shows every layer's saved item again and hands the stamp categories to the photo editor's stamp
  // editor (the album).
  void SetSavedValues();
  Category* GetCategory(const Item& _data) override;
  // Clears a category: its layer and extra layer back to item 0, saved; a stamp category is left alone.
  void Reset(Category& _category) override;
  // Clears every category, turns the open category's thumbnails off, and in Events dress-up lets the
  // speech bubble go.
  void ResetAll();
  // Layers with an item chosen, over the categories that are not stamps (a category with both its
  // layers chosen counts 2).
  int CountUsedCategories() const;
  // Closes the open category (and so the item picker) and ends once it has had CLOSE_TIME to close; ends
  // at once when no category is open.
  engine::Task<> CloseAll();

  int TogglesPerPage() const { return togglesPerPage; }
  // The button of category _index (in `categories` order), or nullptr.
  engine::Toggle* Button(size_t _index) const;
  int PageCount() const { return int(pages.size()); }
  size_t MaterialCount() const { return materials.Count(); }

  // ---- template checks ----
  // What a category button template lacks, as an error naming its file ("" when it has every part). It
  // is built under an inactive object, so none of its components runs; a content check can call it.
  static std::string CheckToggleTemplate(const engine::SceneDocument& _template);

 protected:
  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;

 private:
  // "CategoryBuilder on <path> (<file>:<line>)".
  std::string Where() const;

  // ---- template checks ----
  // The toggle and the two pictures of a button made from the template; what it lacks, or nullptr.
  static const char* ButtonParts(engine::GameObject* _root, engine::Toggle*& _toggle, engine::Image*& _off,
                                 engine::Image*& _on);

  // ---- buttons ----
  engine::GameObject* MakePage();
  // False when the button could not be made (logged).
  bool MakeButton(engine::GameObject* _page, size_t _index);
  bool AnyButtonOn() const;
  static bool IsStamp(const ItemLayer* _layer);

  // ---- handlers ----
  void OnLoadingChanged(bool _loading);
  engine::Task<> ScrollThrough();
  void OnCategoryChanged(bool _on);
  void OnOpen(size_t _index, bool _on);

  int togglesPerPage = TOGGLES_PER_PAGE_MAKEUP;
  PickerMaterials materials;
  PickerTemplate pageMaker;
  PickerTemplate toggleMaker;
  std::vector<engine::Ref<engine::GameObject>> pages;
  std::vector<engine::Ref<engine::Toggle>> buttons;  // parallel to categories; none where one could not be made
  int loadingToken = 0;
};

}  // namespace game
