#pragma once
// ItemBuilder: the item picker. A paged row of item thumbnails for one category that slides out from a
// retracted position when its category is opened. Tapping a thumbnail puts the item on the character
// through the category's layer and records it in the session; in a stamp category (the album) it drops
// a stamp on the photo instead. A coin-locked item shows its price and the coin; tapping it opens the
// coin-unlock panel and keeps the previous choice until the unlock completes, which then applies it.
//
//   <Object name="Item Builder">
//     <RectTransform .../><CanvasGroup blocksRaycasts="false"/>
//     <ItemBuilder scroller="Item Builder/Scroller" group="Item Builder" pageTemplate="Item Page"
//                  toggleTemplate="Item Thumbnail" toggleGroup="Item Builder/Items"
//                  extraToggleGroup="Item Builder/Extra Items" extendTime="0.3"
//                  extendedPosition="0 160" retractedPosition="0 -200" characterContainer="Character"/>
//     <Object name="Items"><ToggleGroup allowSwitchOff="true"/></Object> ...
//
// Positions: with n items in the category's layer and m in its extra layer, thumbnails 1..n show the
// layer's items and n+1..n+m the extra layer's items 1..m. Thumbnails and pages persist from category to
// category: only the difference in count is created or destroyed, and a reused thumbnail keeps its
// choice handler, which is bound to its position, not to an item.
//
// Templates (addresses of template files): the page template's root is a page, made under the
// scroller's content; the thumbnail template's root carries the Toggle, whose target graphic is the
// thumbnail image, and its second child is the lock badge, whose first child carries the price label
// (a Text). A template that lacks the badge or the label is logged once, naming its file; its
// thumbnails then work without a price.
//
// Sections: constants; authored fields; the picker's interface; template checks; lifecycle; sliding;
// thumbnails; choices.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneFile.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/styling/Category.h"
#include "game/styling/PickerMaterials.h"
#include "game/styling/PickerTemplate.h"
#include "game/styling/ThumbnailNames.h"
#include "game/ui/HorizontalPagedScroll.h"
#include "game/ui/ZoomView.h"

namespace game {

class ItemBuilder : public engine::Component {
 public:
  // ---- constants ----
  static constexpr int TOGGLES_PER_PAGE_LOOKS = 4;
  static constexpr int TOGGLES_PER_PAGE_EVENTS = 6;
  static constexpr int TOGGLES_PER_PAGE_ALBUM = 4;
  static constexpr float TOGGLE_PADDING = 20;
  static constexpr float TOGGLE_SPACING = 0;
  static constexpr float TOGGLE_SIZE_X = 120;
  static constexpr float TOGGLE_SIZE_Y = 120;
  // The stamp a tap in a stamp category adds: at the centre, unrotated, at this scale, selected.
  static constexpr float STAMP_SCALE = 0.75f;

  // ---- authored fields ----
  engine::ObjectRef<HorizontalPagedScroll> scroller;
  engine::ObjectRef<engine::CanvasGroup> group;
  engine::AssetRef pageTemplate;
  engine::AssetRef toggleTemplate;
  engine::ObjectRef<engine::ToggleGroup> toggleGroup;
  engine::ObjectRef<engine::ToggleGroup> extraToggleGroup;
  float extendTime = 0.3f;
  engine::Vector2 extendedPosition;
  engine::Vector2 retractedPosition;
  engine::ObjectRef<ZoomView> characterContainer;  // may be left out

  void Visit(engine::FieldVisitor& _v) override;

  // ---- the picker's interface ----
  // Opens the picker for a category: slides in, shows its thumbnails, slides out. A later Build or Hide
  // replaces a sequence that still runs.
  void Build(const Category& _category);
  // Slides the picker closed; touches stay blocked while it is closed.
  void Hide();
  // Turns every thumbnail off without telling the listeners.
  void Reset();

  // The step of Build that shows the category's thumbnails (reusing, adding and removing as the counts
  // require); public so that benchmarks can time it alone.
  void GenerateToggles();

  // Seconds the slide to retractedPosition takes from where the picker stands now: extendTime for the
  // whole way from extendedPosition, its share of that for a part of the way, none when it is there.
  // (The slide out always takes extendTime.)
  float RetractTime() const;

  int TogglesPerPage() const { return togglesPerPage; }
  const Category& CurrentCategory() const { return category; }
  int ThumbnailCount() const;
  int PageCount() const { return int(pages.size()); }
  // The thumbnail at position _position (1-based), or nullptr.
  engine::Toggle* ThumbnailAt(int _position) const;
  size_t MaterialCount() const { return materials.Count(); }

  // ---- template checks ----
  // What an item thumbnail template lacks, as an error naming its file ("" when it has every part). It is
  // built under an inactive object, so none of its components runs; a content check can call it.
  static std::string CheckToggleTemplate(const engine::SceneDocument& _template);

 protected:
  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Thumbnail {
    engine::Ref<engine::Toggle> Toggle;
    engine::Ref<engine::Image> Image;   // the toggle's target graphic
    engine::Ref<engine::GameObject> Badge;
    engine::Ref<engine::Text> Label;
    int Price = -1;  // the price the label shows; -1 before it shows one
  };
  struct Page {
    engine::Ref<engine::GameObject> Object;
    std::vector<Thumbnail> Thumbnails;
  };

  // The parts of a thumbnail made from the template.
  struct ThumbnailParts {
    engine::Toggle* Toggle = nullptr;
    engine::Image* Image = nullptr;  // the toggle's target graphic
    engine::GameObject* Badge = nullptr;
    engine::Text* Label = nullptr;
    static ThumbnailParts Of(engine::GameObject* _root);
    // What makes the thumbnail useless (no toggle, no picture), or nullptr.
    const char* Unusable() const;
    // What takes only its price away (no badge, no label), or nullptr.
    const char* Incomplete() const;
  };

  // "ItemBuilder on <path> (<file>:<line>)".
  std::string Where() const;

  // What configuring a position needs: the two layers' item counts and saved choices.
  struct Counts {
    int Layer = 0, Extra = 0;
    int Saved = 0, SavedExtra = 0;
    ThumbnailNames::List* LayerNames = nullptr;
    ThumbnailNames::List* ExtraNames = nullptr;
  };

  // ---- sliding ----
  engine::Tween SlideTo(engine::Vector2 _target, float _duration);
  void SetBlocksRaycasts(bool _on);

  // ---- thumbnails ----
  void FadeTransparents(const Item& _entry);
  // A new page at the end, or nullptr (logged) when it cannot be made.
  Page* MakePage();
  bool MakeThumbnail(size_t _page, int _position, const Counts& _counts);
  void Configure(Thumbnail& _thumbnail, int _position, const Counts& _counts);
  void RemoveThumbnail(Thumbnail& _thumbnail);
  const Thumbnail* Find(int _position) const;
  // Sizes and lays out the scroller for the pages when thumbnails came or went (_changed), then shows the
  // first page.
  void FitScroller(bool _changed);

  // ---- choices ----
  void OnChoice(int _position, bool _on);
  // Whether a thumbnail of positions _first.._last is on.
  bool AnyOn(int _first, int _last) const;
  void OpenCoinUnlock(const Thumbnail& _thumbnail, int _position, const ItemLayer& _layer, int _index, int _cost);

  engine::RectTransform* rt = nullptr;
  engine::Sequence seq;
  int togglesPerPage = TOGGLES_PER_PAGE_LOOKS;
  Category category;
  PickerMaterials materials;
  PickerTemplate pageMaker;
  PickerTemplate toggleMaker;
  std::vector<Page> pages;
  ThumbnailNames thumbnailNames;
  bool badgeErrorLogged = false;
};

}  // namespace game
