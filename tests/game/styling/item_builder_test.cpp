// The item picker in a small dress-up scene: pages and thumbnails per mode and scene, reuse of thumbnails
// from category to category, lock badges, the choice handler in each branch, the coin unlock, stamps in
// the album, the slide timings, and templates that lack their parts.
#include "game/styling/ItemBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PickerFixture.h"

using engine::GameObject;
using engine::Vector2;
using game::GameSceneType;
using game::GameType;

namespace {

// Follows the price digits directly on a badge, with no space, so the badge tests append it to the
// expected number before comparing.
constexpr const char* COIN = "<sprite index=\"1\">";

// Thumbnail templates that lack a part, the error each gets, and the thumbnails made from it.
struct BrokenThumbnail {
  const char* Name;
  const char* Xml;
  const char* Error;
  // The first category shows Rochie's 10 items and Curea's 2, hence 12. A missing badge or label
  // still lets all 12 be made, while a missing Toggle or target graphic leaves none.
  int Thumbnails;
};
// Used twice: one test builds a real picker from these templates and plays on, the other only runs
// the static template check. The error text must therefore fit both messages, so it holds just the
// part that follows the thumbnail's description.
const BrokenThumbnail BROKEN_THUMBNAILS[] = {
    {"No Badge", R"(<Template><Object name="T"><Image/><Toggle targetGraphic="T/Picture"/>
        <Object name="Picture"><Image/></Object></Object></Template>)",
     "has no lock badge (its second child)", 12},
    {"No Label", R"(<Template><Object name="T"><Image/><Toggle targetGraphic="T/Picture"/>
        <Object name="Picture"><Image/></Object><Object name="Lock"><Image/></Object></Object></Template>)",
     "has a lock badge (its second child) without a Text label", 12},
    {"No Toggle", R"(<Template><Object name="T"><Image/><Object name="Picture"><Image/></Object></Object></Template>)",
     "has no Toggle on its root object", 0},
    {"No Picture", R"(<Template><Object name="T"><Toggle/><Object name="Picture"><Image/></Object></Object></Template>)",
     "has no Image as its Toggle's target graphic", 0},
};

// The cast is unchecked, so the address has to name an asset that loads as a scene document under
// the Template type.
std::shared_ptr<engine::SceneDocument> TemplateAt(const std::string& _address) {
  return std::static_pointer_cast<engine::SceneDocument>(engine::Assets::LoadNow(_address, engine::AssetType::Template));
}

class ItemBuilderTest : public PickerFixture {
 protected:
  // The additional templates are put in place after the fixture's own set-up and before Boot(). A
  // template that a test wants to name later has to be added here too.
  void SetUp() override {
    PickerFixture::SetUp();
    for (const BrokenThumbnail& t : BROKEN_THUMBNAILS) AddTemplateFile(t.Name, t.Xml);
    // A whole thumbnail with a component that registers work when it wakes up.
    AddTemplateFile("Scrolling", R"(<Template><Object name="T"><Image/><Toggle targetGraphic="T/Picture"/>
        <Object name="Picture"><Image/></Object>
        <Object name="Lock"><Object name="Price"><Text/></Object></Object>
        <HorizontalPagedScroll/></Object></Template>)");
    Boot();
  }
  Vector2 At() const { return items->Transform()->AnchoredPosition(); }
  // The picker takes touches only while this group blocks raycasts, so the slide tests read it to
  // see when input is off.
  bool Blocks() const { return canvas->Find("Item Builder")->GetComponent<engine::CanvasGroup>()->BlocksRaycasts(); }
  // The names of the thumbnails on each page, "Page 1: Item 1 Item 2 | Page 2: ...".
  std::string Pages() const {
    // Pages and thumbnails are read in hierarchy order, so one string comparison covers page
    // count, membership and order. A page that lost its thumbnails but was not removed would still
    // show up as a bare "Page 2:".
    std::string out;
    engine::GameObject* content = canvas->Find("Item Builder/Scroller/Content");
    for (GameObject* page : content->Children()) {
      out += (out.empty() ? "" : " | ") + page->Name() + ":";
      for (GameObject* t : page->Children()) out += " " + t->Name();
    }
    return out;
  }
};

// ---- pages and thumbnails ----

TEST_F(ItemBuilderTest, ThumbnailsPerPageFollowTheModeAndTheScrollerTakesThePagesSize) {
  struct Case {
    const char* What;
    GameType Type;
    GameSceneType Scene;
    int PerPage;
    std::vector<int> Pages;  // thumbnails per page for the 18 items of Pantofi
    Vector2 ScrollerSize;
  };
  const Case cases[] = {
      {"Events dress-up: 6", GameType::Events, GameSceneType::Dressup, 6, {6, 6, 6}, {760, 120}},
      {"Events makeup: 6", GameType::Events, GameSceneType::Makeup, 6, {6, 6, 6}, {760, 120}},
      {"Looks dress-up: 4", GameType::Looks, GameSceneType::Dressup, 4, {4, 4, 4, 4, 2}, {520, 120}},
      {"Looks makeup: 4", GameType::Looks, GameSceneType::Makeup, 4, {4, 4, 4, 4, 2}, {520, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetSession(c.Type, 1, c.Scene);
    Rebuild();
    EXPECT_EQ(items->TogglesPerPage(), c.PerPage);
    // Categories are opened by a position counted from 0, so 3 is Pantofi, while thumbnails are
    // counted from 1.
    Open(3);
    ASSERT_EQ(items->PageCount(), int(c.Pages.size()));
    std::string expected;
    // The item number p runs on from page to page and is not reset: with pages of 4, 4, 4, 4 and
    // 2, page 2 starts at Item 5 and page 5 holds Items 17 and 18.
    for (size_t page = 0, p = 1; page < c.Pages.size(); ++page) {
      expected += (expected.empty() ? "" : " | ") + std::string("Page ") + std::to_string(page + 1) + ":";
      for (int i = 0; i < c.Pages[page]; ++i) expected += " Item " + std::to_string(p++);
    }
    EXPECT_EQ(Pages(), expected);
    EXPECT_EQ(canvas->Find("Item Builder/Scroller")->Transform()->SizeDelta(), c.ScrollerSize);
    // The digit after T is the sheet level: 0 in Events, and 1 here because the Looks cases play
    // level 1.
    EXPECT_EQ(PictureOf(18), c.Type == GameType::Events ? "Pantofi T 0 18" : "Pantofi T 1 18");
    EXPECT_EQ(items->MaterialCount(), 18u) << "one material copy per thumbnail";
  }
}

TEST_F(ItemBuilderTest, TheAlbumShowsFourPerPageAndKeepsItsScrollersAuthoredSize) {
  SetSession(GameType::Looks, 3, GameSceneType::Album);
  Rebuild();
  EXPECT_EQ(items->TogglesPerPage(), 4);
  Open(1);
  EXPECT_EQ(Pages(), "Page 1: Item 1 Item 2 Item 3 Item 4");
  EXPECT_EQ(PictureOf(2), "Stele T 0 2") << "the album's sheet level is 0";
  // Four per page would give 520 by 120 in the other Looks scenes. Here the size written in the
  // scene has to survive, although the page capacity is the same.
  EXPECT_EQ(canvas->Find("Item Builder/Scroller")->Transform()->SizeDelta(), (Vector2{300, 100}));
}

TEST_F(ItemBuilderTest, TheExtraLayersItemsFollowTheLayersAndShowTheirSavedChoice) {
  // Both choices are saved before the scene exists, because the layers take over saved values
  // while the scene starts. Saving them afterwards would leave the layers at 0 and no thumbnail
  // on.
  session->SetSavedLayer("Rochie", 3);
  session->SetSavedLayer("Curea", 1);
  MakeScene();
  Open(0);
  ASSERT_EQ(items->ThumbnailCount(), 12);
  EXPECT_EQ(PictureOf(10), "Rochie T 0 10");
  EXPECT_EQ(PictureOf(11), "Curea T 0 1");
  EXPECT_EQ(PictureOf(12), "Curea T 0 2");
  // Positions run on from the layer into the extra layer: Curea's item 1 comes after Rochie's 10
  // items, at 10 + 1 = 11.
  EXPECT_EQ(OnPositions(), (std::vector<int>{3, 11}));
  // The two layers need separate toggle groups. In a shared group, turning on the extra layer's
  // thumbnail would turn off the main layer's, and 3 and 11 could not be on together.
  EXPECT_EQ(Thumbnail(3)->Group(), canvas->Find("Item Builder/Items")->GetComponent<engine::ToggleGroup>());
  EXPECT_EQ(Thumbnail(11)->Group(), canvas->Find("Item Builder/Extra Items")->GetComponent<engine::ToggleGroup>());
}

TEST_F(ItemBuilderTest, SwitchingCategoriesReusesThumbnailsAndMakesOrDestroysOnlyTheDifference) {
  MakeScene();
  Open(0);  // Rochie: 10 + 2 extra
  ASSERT_EQ(items->ThumbnailCount(), 12);
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle. That lets
  // the same list prove both that thumbnails 1 to 5 are reused and that 6 to 12 are gone.
  std::vector<engine::Ref<engine::Toggle>> first;
  for (int p = 1; p <= 12; ++p) first.emplace_back(Thumbnail(p));
  EXPECT_EQ(Pages(), "Page 1: Item 1 Item 2 Item 3 Item 4 Item 5 Item 6 | Page 2: Item 7 Item 8 Item 9 Item 10 Item 11 Item 12");

  Open(1);  // Bluza: 5
  ASSERT_EQ(items->ThumbnailCount(), 5);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(Thumbnail(p), first[size_t(p - 1)].Get()) << "thumbnail " << p << " is reused";
  for (int p = 6; p <= 12; ++p) EXPECT_FALSE(first[size_t(p - 1)]) << "thumbnail " << p << " is destroyed";
  EXPECT_EQ(Pages(), "Page 1: Item 1 Item 2 Item 3 Item 4 Item 5") << "the emptied page is gone";
  EXPECT_EQ(PictureOf(5), "Bluza T 0 5");
  EXPECT_EQ(items->MaterialCount(), 5u);

  Open(0);
  ASSERT_EQ(items->ThumbnailCount(), 12);
  // Only the first five can be compared with the old list. The other seven were destroyed on the
  // way to Bluza, so positions 6 to 12 hold new objects.
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(Thumbnail(p), first[size_t(p - 1)].Get()) << "thumbnail " << p << " is reused";
  EXPECT_EQ(Pages(), "Page 1: Item 1 Item 2 Item 3 Item 4 Item 5 Item 6 | Page 2: Item 7 Item 8 Item 9 Item 10 Item 11 Item 12");
  EXPECT_EQ(PictureOf(1), "Rochie T 0 1");
  EXPECT_EQ(PictureOf(12), "Curea T 0 2");
  EXPECT_EQ(items->MaterialCount(), 12u);

  // A reused thumbnail keeps its handler, bound to its position: it now chooses the extra layer's item.
  Tap(Thumbnail(11));
  EXPECT_EQ(LayerOf("Curea")->Index(), 1);
  EXPECT_EQ(LayerOf("Rochie")->Index(), 0);
}

TEST_F(ItemBuilderTest, SwitchingBetweenCategoriesOfOneSizeMakesNoObjectAndShowsTheFirstPage) {
  SetSession(GameType::Looks, 1, GameSceneType::Dressup);  // Pantofi and Fusta: 18 each on 5 pages of 4
  Rebuild();
  // Put together by hand with a layer and no extra layer. It is declared outside the loop so that
  // it outlives the frames in which the picker builds from it.
  game::Category skirt;
  skirt.Layer = LayerOf("Fusta");
  Open(3);
  auto* pager = canvas->Find("Item Builder/Scroller")->GetComponent<game::HorizontalPagedScroll>();
  ASSERT_EQ(pager->PageCount(), 5);
  // Counted after the first Open(), when the 5 pages and 18 thumbnails already exist. Counted any
  // earlier, their creation would look like a leak in the loop.
  size_t objects = engine::Object::LiveCount();
  // The order alternates so that each Build() really changes the category, starting from Pantofi,
  // and it ends on Fusta, which the picture and tap checks below rely on.
  for (const game::Category* c : {&skirt, &picker->categories[3], &skirt}) {
    // Scrolling to the far end first gives the later check its meaning: a position of 0 can then
    // only come from the build's scroll back.
    pager->SetHorizontalNormalizedPosition(1);
    items->Build(*c);
    Frames(100);  // in, the thumbnails, out, and the scroll-through to the first page
    EXPECT_EQ(engine::Object::LiveCount(), objects) << "nothing made, nothing destroyed";
    EXPECT_EQ(pager->PageCount(), 5);
    EXPECT_FLOAT_EQ(pager->HorizontalNormalizedPosition(), 0) << "back on the first page";
  }
  EXPECT_EQ(PictureOf(17), "Fusta T 1 17");
  // The thumbnails were first made for Pantofi, so this tap shows that their handlers act on the
  // category shown now and not on the one they were made for.
  Tap(Thumbnail(17));
  EXPECT_EQ(LayerOf("Fusta")->Index(), 17);
  EXPECT_EQ(LayerOf("Pantofi")->Index(), 0);
}

TEST_F(ItemBuilderTest, ThePickersMaterialCopiesAreItsOwnAndDieWithIt) {
  MakeScene();
  Open(1);
  // Weak pointers watch the copies without owning them. Shared ones would keep the materials alive
  // past the picker and the expiry check at the end would fail.
  std::vector<std::weak_ptr<engine::Material>> copies;
  for (int p = 1; p <= 5; ++p) {
    auto* image = dynamic_cast<engine::Image*>(Thumbnail(p)->TargetGraphic());
    ASSERT_NE(image->GetMaterial(), nullptr);
    EXPECT_NE(image->GetMaterial(), engine::Material::SplitAlpha());
    // Compares with the copies collected so far, so by the fifth thumbnail all pairs have been
    // compared.
    for (const auto& c : copies) EXPECT_NE(c.lock(), image->GetMaterial()) << "one copy each";
    copies.emplace_back(image->GetMaterial());
  }
  GameObject::DestroyImmediate(items->Owner());
  for (const auto& c : copies) EXPECT_TRUE(c.expired());
}

// ---- lock badges ----

TEST_F(ItemBuilderTest, LockedItemsShowTheirPriceAndTheCoinFreeAndAdItemsNoBadge) {
  struct Case {
    const char* What;
    GameType Type;
    // Counted over both layers: 12 is the extra layer's item 2, as Rochie fills 1 to 10.
    int Position;
    const char* Price;  // nullptr: no badge
  };
  const Case cases[] = {
      {"a free item", GameType::Events, 3, nullptr},
      {"a priced item", GameType::Events, 4, "100"},
      {"an item marked ad", GameType::Events, 5, nullptr},
      {"a priced item of the extra layer", GameType::Events, 12, "30"},
      {"the extra layer's free item", GameType::Events, 11, nullptr},
      {"Looks uses the level's table", GameType::Looks, 2, "40"},
      {"the Events price is not Looks's", GameType::Looks, 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetSession(c.Type, 1, GameSceneType::Dressup);
    Rebuild();
    Open(0);
    EXPECT_EQ(Badge(c.Position)->ActiveSelf(), c.Price != nullptr);
    if (c.Price) {
      EXPECT_EQ(Price(c.Position), std::string(c.Price) + COIN);
    }
  }
  // Once unlocked in the save file, the badge is gone when the category is shown again.
  SetSession(GameType::Events, 1, GameSceneType::Dressup);
  Rebuild();
  // Written after the rebuild but before the category opens, so the badge must take its state from
  // the save data when the thumbnails are filled. Item 4 is the one that showed a price of 100
  // above.
  game::XMLData::SetLockStatus(0, "Rochie", 4, false);
  Open(0);
  EXPECT_FALSE(Badge(4)->ActiveSelf());
}

// ---- choices ----

TEST_F(ItemBuilderTest, TheChoiceHandlerWearsSavesOrClearsTheItem) {
  struct Case {
    const char* What;
    int SavedRochie;      // before the category opens
    int Tap;              // position tapped
    // Bluza starts at 2 in all cases, so a 0 afterwards means the new Rochie item cleared it. A 2
    // means it was left alone, as when Rochie is only taken off or when Curea changes.
    int Rochie, Curea, Bluza;  // layer indices afterwards (Bluza was 2)
    std::vector<int> On;
    int Bursts, Clicks;
    bool BubbleCleared;
  };
  const Case cases[] = {
      {"a free item is worn, saved, its exclusives cleared, and bursts", 0, 3, 3, 0, 0, {3}, 1, 0, true},
      {"an item marked ad is worn at once", 0, 5, 5, 0, 0, {5}, 1, 0, true},
      {"tapping the chosen item again clears the layer and the bubble", 3, 3, 0, 0, 2, {}, 0, 1, true},
      {"the extra layer's item goes on the extra layer (which has no particle points)", 3, 11, 3, 1, 2, {3, 11}, 0, 0, true},
      {"a new choice replaces the old one", 3, 6, 6, 0, 0, {6}, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The previous case saved its own result. Without this reset its Curea or Rochie choice would
    // be loaded into the next scene and change the starting point.
    session->ResetAllSavedLayers();
    session->SetSavedLayer("Rochie", c.SavedRochie);
    session->SetSavedLayer("Bluza", 2);
    Rebuild();
    Open(0);
    ASSERT_EQ(LayerOf("Rochie")->Index(), c.SavedRochie);
    ASSERT_EQ(LayerOf("Bluza")->Index(), 2);
    // The click counter keeps running across cases, so only the difference around the tap is
    // compared.
    int clicks = Clicks();
    Tap(Thumbnail(c.Tap));
    EXPECT_EQ(LayerOf("Rochie")->Index(), c.Rochie);
    EXPECT_EQ(LayerOf("Curea")->Index(), c.Curea);
    EXPECT_EQ(LayerOf("Bluza")->Index(), c.Bluza);
    EXPECT_EQ(session->GetSavedLayer("Rochie"), c.Rochie);
    EXPECT_EQ(session->GetSavedLayer("Curea"), c.Curea);
    EXPECT_EQ(session->GetSavedLayer("Bluza"), c.Bluza);
    EXPECT_EQ(OnPositions(), c.On);
    EXPECT_EQ(scene->bursts, c.Bursts);
    EXPECT_EQ(Clicks() - clicks, c.Clicks) << "in the dress-up scene a worn item sounds through its burst";
    EXPECT_EQ(scene->clears > 0, c.BubbleCleared);
    // No panel may open for these taps. For the item marked ad this shows that it is worn without
    // any unlock step.
    EXPECT_EQ(game::PanelManager::Count(), 0);
  }
}

TEST_F(ItemBuilderTest, OutsideTheDressupSceneAWornItemClicks) {
  SetSession(GameType::Looks, 1, GameSceneType::Makeup);
  Rebuild();
  Open(1);
  int clicks = Clicks();
  Tap(Thumbnail(2));
  EXPECT_EQ(LayerOf("Bluza")->Index(), 2);
  EXPECT_EQ(Clicks() - clicks, 1);
  EXPECT_EQ(scene->bursts, 0) << "particles burst in the dress-up scene only";
  EXPECT_EQ(scene->clears, 0) << "no speech bubbles outside Events dress-up";
}

TEST_F(ItemBuilderTest, ALockedItemKeepsThePreviousChoiceUntilItsCoinUnlockCompletesThenIsWornAndSaved) {
  struct Case {
    const char* What;
    int Saved;  // of the layer, before
    int Tap;
    const char* Layer;
    int Index;  // within the layer
    // 0 stands for no thumbnail on. For the extra layer this is a position and not an index:
    // Curea's item 1 sits at 11.
    int Before; // the position on while the coins fly
  };
  const Case cases[] = {
      {"an item of the layer", 2, 4, "Rochie", 4, 2},
      {"an item of the extra layer", 1, 12, "Curea", 2, 11},
      {"nothing chosen before", 0, 4, "Rochie", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Both the loaded save data and the file behind it have to go. Rochie's item 4 is unlocked in
    // the first case and must be locked again for the third.
    game::XMLData::Unload();
    std::filesystem::remove(data / "data");
    session->ResetAllSavedLayers();
    session->SetSavedLayer(c.Layer, c.Saved);
    Rebuild();
    Open(0);
    int clicks = Clicks();
    Tap(Thumbnail(c.Tap));
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_EQ(LayerOf(c.Layer)->Index(), c.Saved) << "not worn yet";
    EXPECT_EQ(OnPositions(), c.Before ? std::vector<int>{c.Before} : std::vector<int>{});
    // One second at 60 frames per second, a point at which the coin panel is open and the unlock
    // is not finished. Layer, badge and file must all still show the old state.
    Frames(60);  // the coin is on its way
    EXPECT_EQ(game::PanelManager::Count(), 1);
    EXPECT_EQ(game::PanelManager::LivePanel()->Owner()->Name(), "Coins For Item");
    EXPECT_EQ(LayerOf(c.Layer)->Index(), c.Saved);
    EXPECT_TRUE(Badge(c.Tap)->ActiveSelf());
    EXPECT_FALSE(FileUnlocked(0, c.Layer, c.Index));

    ASSERT_TRUE(RunPanelsToClose());
    EXPECT_FALSE(Badge(c.Tap)->ActiveSelf());
    EXPECT_EQ(LayerOf(c.Layer)->Index(), c.Index);
    EXPECT_EQ(session->GetSavedLayer(c.Layer), c.Index);
    EXPECT_EQ(OnPositions(), std::vector<int>{c.Tap});
    EXPECT_TRUE(FileUnlocked(0, c.Layer, c.Index)) << "Events unlocks are recorded under table 0";
  }
}

TEST_F(ItemBuilderTest, InTheAlbumAStampThumbnailAddsAStampAtTheCentreAndNeverStaysChosen) {
  SetSession(GameType::Looks, 3, GameSceneType::Album);
  Rebuild();
  Open(1);  // Stele
  int clicks = Clicks();
  Tap(Thumbnail(3));
  // The second tap hits the same thumbnail. Had the first one left it on, this tap would count as
  // taking the choice back and no second stamp would appear.
  Tap(Thumbnail(3));
  ASSERT_EQ(scene->stamps.size(), 2u) << "each tap adds one";
  for (const auto& s : scene->stamps) {
    EXPECT_EQ(s.Category, "Stele");
    EXPECT_EQ(s.Index, 3);
    EXPECT_EQ(s.X, 0);
    EXPECT_EQ(s.Y, 0);
    EXPECT_EQ(s.Rotation, 0);
    EXPECT_FLOAT_EQ(s.Scale, 0.75f);
    EXPECT_TRUE(s.Select);
  }
  EXPECT_EQ(OnPositions(), std::vector<int>{});
  EXPECT_EQ(Clicks() - clicks, 2);
  EXPECT_EQ(LayerOf("Stele")->Index(), 0) << "a stamp category's layer is not worn";
  EXPECT_EQ(session->GetSavedLayer("Stele"), 0);

  // A locked stamp is unlocked under the album's table 7 whatever the level, then dropped.
  Tap(Thumbnail(2));
  // Still 2: tapping a locked stamp only starts the unlock, and the third stamp arrives once the
  // panels have closed.
  EXPECT_EQ(scene->stamps.size(), 2u);
  ASSERT_TRUE(RunPanelsToClose());
  ASSERT_EQ(scene->stamps.size(), 3u);
  EXPECT_EQ(scene->stamps.back().Index, 2);
  EXPECT_TRUE(FileUnlocked(7, "Stele", 2));
  EXPECT_EQ(OnPositions(), std::vector<int>{});
}

TEST_F(ItemBuilderTest, ResetTurnsEveryThumbnailOffWithoutTellingTheHandlers) {
  session->SetSavedLayer("Rochie", 3);
  session->SetSavedLayer("Curea", 2);
  MakeScene();
  Open(0);
  ASSERT_EQ(OnPositions(), (std::vector<int>{3, 12}));
  // If this told the handlers, turning a chosen thumbnail off would act like a second tap on it
  // and clear both the layer and its saved value.
  items->Reset();
  EXPECT_EQ(OnPositions(), std::vector<int>{});
  EXPECT_EQ(LayerOf("Rochie")->Index(), 3) << "the layers are not the picker's to clear";
  EXPECT_EQ(session->GetSavedLayer("Curea"), 2);
}

// ---- sliding ----

TEST_F(ItemBuilderTest, TheRetractTakesItsShareOfTheExtendTimeAndTheSlideOutTheWholeOfIt) {
  struct Case {
    const char* What;
    Vector2 From;
    // The extend time scaled by the distance still to go, so the speed stays the same: half way
    // needs half the time, and a picker already in place needs none.
    float Retract;  // seconds
  };
  const Case cases[] = {
      {"from the extended position", EXTENDED, EXTEND_TIME},
      {"from half way", {0, 0}, EXTEND_TIME / 2},
      {"already retracted", RETRACTED, 0},
  };
  MakeScene();
  // The simulated frames run at 60 per second. Rounding matters, since a product just below a
  // whole number would otherwise be cut to one frame too few.
  auto framesFor = [](float _seconds) { return int(std::lround(_seconds * 60)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    items->Transform()->SetAnchoredPosition(c.From);
    EXPECT_FLOAT_EQ(items->RetractTime(), c.Retract);

    // Hide: touches off at once, at the retracted position after the retract time.
    items->Hide();
    Frames(1);
    EXPECT_FALSE(Blocks());
    int retract = framesFor(c.Retract);
    // Checks the frame before arrival and the arrival itself. For a retract of 30 frames, 1 + 28
    // leaves it at frame 29, still moving, and one more lands it. With no distance to go, the
    // first frame alone must be enough.
    if (retract > 1) {
      Frames(retract - 2);
      EXPECT_NE(At(), RETRACTED) << "still on its way";
      Frames(1);
    }
    EXPECT_EQ(At(), RETRACTED);

    // Build: retract (as above), the thumbnails, then out over extendTime; touches back after twice that.
    items->Transform()->SetAnchoredPosition(c.From);
    items->Build(picker->categories[1]);
    int extend = framesFor(EXTEND_TIME);
    // At least one frame has to run for the thumbnails to be made, even when there is nothing to
    // retract.
    Frames(std::max(retract, 1));
    EXPECT_EQ(items->ThumbnailCount(), 5) << "made once retracted";
    // Stops one frame short of the full slide. With 30 frames each way, 30 have run and 29 follow,
    // making 59 of 60. With no retract, 1 has run and 28 follow, making 29 of 30.
    Frames(retract + extend - 1 - std::max(retract, 1));
    EXPECT_NE(At(), EXTENDED);
    EXPECT_FALSE(Blocks());
    Frames(1);
    EXPECT_EQ(At(), EXTENDED);
    EXPECT_FALSE(Blocks()) << "the scroll-through still runs";
    // Together with the next frame this is a second extend time, so touches return at the retract
    // time plus twice the extend time and not one frame sooner.
    Frames(extend - 1);
    EXPECT_FALSE(Blocks());
    Frames(1);
    EXPECT_TRUE(Blocks());
  }
}

TEST_F(ItemBuilderTest, ALaterBuildOrHideReplacesTheRunningSlide) {
  MakeScene();
  items->Build(picker->categories[1]);
  Frames(40);  // half way out
  items->Hide();
  Frames(120);
  EXPECT_EQ(At(), RETRACTED) << "the open sequence did not come back";
  EXPECT_FALSE(Blocks());
  items->Build(picker->categories[0]);
  Frames(10);
  // Asked for only 10 frames after the previous build. Had the first request won, Rochie's 12
  // thumbnails would be there in place of Pantofi's 18.
  items->Build(picker->categories[3]);
  Frames(120);
  EXPECT_EQ(At(), EXTENDED);
  EXPECT_EQ(items->ThumbnailCount(), 18) << "the last request wins";
}

TEST_F(ItemBuilderTest, APickerDestroyedMidSlideStopsQuietly) {
  MakeScene();
  // Three moments in the open sequence, from its first frame to well into it, so that the
  // destruction meets it in different states.
  for (int at : {1, 20, 45}) {
    SCOPED_TRACE(at);
    items->Build(picker->categories[0]);
    Frames(at);
    // Cleared right before the destruction, so that only messages caused by it are judged. The 120
    // frames afterwards give any work left over from the slide time to resume and complain.
    log.Clear();
    GameObject::DestroyImmediate(items->Owner());
    Frames(120);
    for (const auto& line : log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
    Rebuild();
  }
}

// ---- templates ----

TEST_F(ItemBuilderTest, AThumbnailTemplateWithoutItsBadgeOrLabelIsNamedOnceAndThePickerPlaysOn) {
  for (const BrokenThumbnail& c : BROKEN_THUMBNAILS) {
    SCOPED_TRACE(c.Name);
    // The scene is taken down by hand because the new one needs another thumbnail template. The
    // checks allow for a round that starts without a scene.
    if (canvas) GameObject::DestroyImmediate(canvas);
    if (scene) GameObject::DestroyImmediate(scene->Owner());
    log.Clear();
    MakeScene(c.Name);
    Open(0);
    EXPECT_EQ(log.Count(c.Error), 1) << "once, however many thumbnails";
    EXPECT_TRUE(log.Contains(std::string(c.Name) + ".xml")) << "the error names the template's file";
    EXPECT_EQ(items->ThumbnailCount(), c.Thumbnails);
    if (c.Thumbnails) {
      Tap(Thumbnail(3));
      EXPECT_EQ(LayerOf("Rochie")->Index(), 3) << "its thumbnails still work";
      Tap(Thumbnail(4));
      EXPECT_EQ(LayerOf("Rochie")->Index(), 3) << "a locked item is still locked";
      ASSERT_TRUE(RunPanelsToClose());
      // The unlock has to run to its end and put the item on even when there is no badge to hide
      // or no label to read.
      EXPECT_EQ(LayerOf("Rochie")->Index(), 4);
    }
    // Throws away the unlock of item 4 made in this round, or the next template would find it free
    // and the check for a locked item would fail.
    game::XMLData::Unload();
    std::filesystem::remove(data / "data");
  }
}

}  // namespace

namespace {

TEST_F(ItemBuilderTest, TheTemplateCheckNamesWhatAThumbnailTemplateLacksWithoutRunningIt) {
  size_t objects = engine::Object::LiveCount();
  // Components such as the paged scroller add work to this start point when they wake. Comparing
  // its size before and after shows whether the check brought a template to life.
  size_t startWork = game::GameScene::OnStartPoint().size();
  for (const BrokenThumbnail& t : BROKEN_THUMBNAILS) {
    SCOPED_TRACE(t.Name);
    std::string problem = game::ItemBuilder::CheckToggleTemplate(*TemplateAt(t.Name));
    // Searched for as part of the result, so the check may report more than one problem as long as
    // this one names the file and the missing part.
    EXPECT_NE(problem.find(std::string(t.Name) + ".xml: the item thumbnail " + t.Error), std::string::npos) << problem;
  }
  EXPECT_EQ(game::ItemBuilder::CheckToggleTemplate(*TemplateAt("Item Thumbnail")), "");
  EXPECT_EQ(game::ItemBuilder::CheckToggleTemplate(*TemplateAt("Scrolling")), "");
  EXPECT_EQ(engine::Object::LiveCount(), objects) << "nothing of the checks is left";
  EXPECT_EQ(game::GameScene::OnStartPoint().size(), startWork) << "no component of the template woke up";
}

}  // namespace
