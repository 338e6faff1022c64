// The category picker in a small dress-up scene: buttons per page by scene, their pictures and
// materials, the saved items shown, opening and closing categories (fades, zoom, the item picker),
// finding, clearing and counting categories, closing everything, the sweep after a scene change, the
// album's stamp categories, and a button template that lacks its parts.
#include "game/styling/CategoryBuilder.h"

#include <gtest/gtest.h>

#include "PickerFixture.h"

using engine::GameObject;
using game::GameSceneType;
using game::GameType;

namespace {

// Drives one category picker in a small scene: a test sets the session, builds the picker, then
// taps its buttons or calls it directly, and reads the outcome from the scene's own objects rather
// than from the picker's word. Saved items travel from the session to the layers, and from there
// to sprites, fades and counts, so session and layers are often checked separately. The session
// must be set before the scene is rebuilt, since the scene type decides page size and picture
// names. Timed steps run at 60 frames a second, and the frame counts are chosen to fall just
// before and just after an end.
class CategoryBuilderTest : public PickerFixture {
 protected:
  void SetUp() override {
    PickerFixture::SetUp();
    // This button has its off picture on the root, but its Toggle names no check graphic, so there
    // is no on picture.
    AddTemplateFile("No Check", R"(<Template><Object name="B"><Image/><Toggle/></Object></Template>)");
    // The reverse: the check graphic is an Image, but the root object has none.
    AddTemplateFile("No Image", R"(<Template><Object name="B"><Toggle checkGraphic="B/On"/>
        <Object name="On"><Image/></Object></Object></Template>)");
    Boot();
  }
  // Six categories, so that the buttons need a second page in every scene.
  static std::string Six() {
    // The order matters: tests address Bluza as button 1 and Stele, the one stamp category here,
    // as categories[5]. Lights is an ordinary category in these tests and is counted like the
    // others.
    return Categories({{"Rochie", "Curea"}, {"Bluza", ""}, {"Jacheta", ""}, {"Pantofi", ""}, {"Lights", ""}, {"Stele", ""}});
  }
  // The names of the buttons on each page, "Page 1: Rochie Bluza | Page 2: ...".
  std::string Pages() const {
    // An inactive page is marked "(off)", so comparing the whole string also proves that each page
    // is active. A page without buttons gives just "Page 1:".
    std::string out;
    for (GameObject* page : canvas->Find("Category Builder/Scroller/Content")->Children()) {
      out += (out.empty() ? "" : " | ") + page->Name() + (page->ActiveSelf() ? "" : " (off)") + ":";
      for (GameObject* b : page->Children()) out += " " + b->Name();
    }
    return out;
  }
  // The cast gives null when the check graphic is not an Image. The button itself must exist, for
  // Button returns null when none was made.
  engine::Image* OnPicture(size_t _button) const { return dynamic_cast<engine::Image*>(picker->Button(_button)->CheckGraphic()); }
  engine::Image* OffPicture(size_t _button) const { return picker->Button(_button)->GetComponent<engine::Image>(); }
  float Alpha(const std::string& _layer) const { return LayerOf(_layer)->GetImage()->Alpha(); }
  float Zoom() const { return canvas->Find("Character")->GetComponent<game::ZoomView>()->Zoom(); }
  engine::Vector2 ItemsAt() const { return items->Transform()->AnchoredPosition(); }
  bool Blocks() const { return canvas->Find("Category Builder")->GetComponent<engine::CanvasGroup>()->BlocksRaycasts(); }
  // 0 is the first page and 1 the last.
  float Swept() const {
    return canvas->Find("Category Builder/Scroller")->GetComponent<game::HorizontalPagedScroll>()->HorizontalNormalizedPosition();
  }
};

// ---- buttons ----

TEST_F(CategoryBuilderTest, ButtonsArePagedByTheSceneAndNamedAfterTheirCategories) {
  struct Case {
    const char* What;
    GameType Type;
    GameSceneType Scene;
    int PerPage;
    const char* Pages;
  };
  // Six buttons split as 4 + 2 in makeup and the album, and as 5 + 1 in dress-up.
  const Case cases[] = {
      {"makeup: 4", GameType::Looks, GameSceneType::Makeup, 4,
       "Page 1: Rochie Bluza Jacheta Pantofi | Page 2: Lights Stele"},
      {"dress-up: 5", GameType::Events, GameSceneType::Dressup, 5,
       "Page 1: Rochie Bluza Jacheta Pantofi Lights | Page 2: Stele"},
      {"album: 4", GameType::Looks, GameSceneType::Album, 4,
       "Page 1: Rochie Bluza Jacheta Pantofi | Page 2: Lights Stele"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetSession(c.Type, 1, c.Scene);
    Rebuild(Six());
    EXPECT_EQ(picker->TogglesPerPage(), c.PerPage);
    picker->Build();
    EXPECT_EQ(Pages(), c.Pages) << "every page shown, the last one too";
    // The expected sprite name is put together from category, state, mode and scene: the first
    // case gives "Bluza Off Looks Makeup".
    std::string scene = c.Scene == GameSceneType::Makeup ? "Makeup" : c.Scene == GameSceneType::Dressup ? "Dressup" : "Album";
    std::string mode = c.Type == GameType::Looks ? " Looks " : " Events ";
    EXPECT_EQ(SpriteOf(OffPicture(1)), "Bluza Off" + mode + scene);
    EXPECT_EQ(SpriteOf(OnPicture(1)), "Bluza On" + mode + scene);
    EXPECT_EQ(picker->Button(1)->Group(), canvas->Find("Category Builder/Categories")->GetComponent<engine::ToggleGroup>());
  }
}

TEST_F(CategoryBuilderTest, BuildingAgainReplacesTheButtonsRatherThanAddingToThem) {
  MakeScene();
  picker->Build();
  // A Ref turns false when its object is destroyed, where a plain pointer would dangle after the
  // second Build.
  engine::Ref<engine::Toggle> first(picker->Button(0));
  picker->Build();
  EXPECT_FALSE(first) << "the first row is gone";
  EXPECT_EQ(Pages(), "Page 1: Rochie Bluza Jacheta Pantofi");
  // Four buttons with two pictures each make 8; if the first build's copies were still held, this
  // would be 16.
  EXPECT_EQ(picker->MaterialCount(), 8u);
  Open(0);
  EXPECT_EQ(items->ThumbnailCount(), 12) << "the new buttons open their categories";
}

TEST_F(CategoryBuilderTest, EachButtonPictureHasItsOwnMaterialCopyDestroyedWithThePicker) {
  MakeScene();
  picker->Build();
  EXPECT_EQ(picker->MaterialCount(), 8u) << "two per button";
  // Weak pointers keep no copy alive, so expired() at the end shows that the picker and its images
  // held the last references.
  std::vector<std::weak_ptr<engine::Material>> copies;
  for (size_t b = 0; b < 4; ++b)
    for (engine::Image* image : {OffPicture(b), OnPicture(b)}) {
      ASSERT_NE(image->GetMaterial(), nullptr);
      EXPECT_NE(image->GetMaterial(), engine::Material::SplitAlpha());
      // Each new material is compared with those gathered before it, so all eight are shown to
      // differ from one another, not just from the shared one.
      for (const auto& c : copies) EXPECT_NE(c.lock(), image->GetMaterial());
      copies.emplace_back(image->GetMaterial());
    }
  GameObject::DestroyImmediate(picker->Owner());
  for (const auto& c : copies) EXPECT_TRUE(c.expired());
}

TEST_F(CategoryBuilderTest, BuildShowsEveryLayersSavedItemButAStampCategorysLayerIsLeftAlone) {
  session->SetSavedLayer("Rochie", 3);
  session->SetSavedLayer("Curea", 2);
  session->SetSavedLayer("Pantofi", 18);
  session->SetSavedLayer("Stele", 2);
  Rebuild(Six());
  picker->Build();
  EXPECT_EQ(LayerOf("Rochie")->Index(), 3);
  EXPECT_EQ(SpriteOf(LayerOf("Rochie")->GetImage()), "Rochie 0_3");
  EXPECT_EQ(LayerOf("Curea")->Index(), 2) << "the extra layer too";
  // Nothing was saved for Bluza, so it shows 0. Stele below also shows 0, although 2 was saved for
  // it, because Build skips stamp categories.
  EXPECT_EQ(LayerOf("Bluza")->Index(), 0);
  EXPECT_EQ(LayerOf("Pantofi")->Index(), 18);
  EXPECT_EQ(LayerOf("Stele")->Index(), 0);
}

TEST_F(CategoryBuilderTest, AButtonTemplateWithoutItsPicturesIsNamedAndGivesNoButtons) {
  struct Case {
    const char* Template;
    const char* Error;
  };
  for (Case c : {Case{"No Check", "has no Image as its Toggle's check graphic (the on picture)"},
                 Case{"No Image", "has no Image on its root object (the off picture)"}}) {
    SCOPED_TRACE(c.Template);
    // What the last round made goes before MakeScene makes it anew; the log is cleared too, so
    // that each round counts only its own four errors.
    if (canvas) GameObject::DestroyImmediate(canvas);
    if (scene) GameObject::DestroyImmediate(scene->Owner());
    log.Clear();
    MakeScene("Item Thumbnail", c.Template);
    picker->Build();
    EXPECT_EQ(log.Count(c.Error), 4) << "one line per category";
    EXPECT_TRUE(log.Contains(std::string(c.Template) + ".xml")) << "naming the template's file";
    EXPECT_EQ(picker->Button(0), nullptr);
    // The page is made even though no button could be put on it. The calls that follow must cope
    // with a picker that has categories but no buttons.
    EXPECT_EQ(Pages(), "Page 1:");
    EXPECT_EQ(picker->CountUsedCategories(), 0);
    auto closing = picker->CloseAll();
    EXPECT_TRUE(closing.IsDone());
  }
}

TEST_F(CategoryBuilderTest, TheTemplateCheckNamesWhatAButtonTemplateLacks) {
  auto check = [](const std::string& _address) {
    // The static cast is unchecked, so the address must be that of a template.
    return game::CategoryBuilder::CheckToggleTemplate(*std::static_pointer_cast<engine::SceneDocument>(
        engine::Assets::LoadNow(_address, engine::AssetType::Template)));
  };
  // The check reads the template's document only. An equal count of live objects at the end shows
  // that it left no instance behind.
  size_t objects = engine::Object::LiveCount();
  EXPECT_NE(check("No Check").find("No Check.xml: the category button has no Image as its Toggle's check graphic"),
            std::string::npos);
  EXPECT_NE(check("No Image").find("No Image.xml: the category button has no Image on its root object"), std::string::npos);
  EXPECT_NE(check("Page").find("Page.xml: the category button has no Toggle on its root object"), std::string::npos);
  EXPECT_EQ(check("Category Button"), "");
  EXPECT_EQ(engine::Object::LiveCount(), objects);
}

// ---- opening and closing ----

TEST_F(CategoryBuilderTest, OpeningACategoryResetsTheFadesZoomsAndFadesWhatItNamesAndClosingItUndoesAll) {
  session->SetSavedLayer("Jacheta", 1);
  MakeScene();
  picker->Build();
  ASSERT_FLOAT_EQ(Alpha("Jacheta"), 1);
  // Clicks are counted from here on, so that whatever came before does not matter.
  int clicks = Clicks();

  Open(0);  // Rochie names Jacheta among its transparents; Jacheta 1 fades to 0.3
  EXPECT_EQ(Clicks() - clicks, 1);
  EXPECT_FLOAT_EQ(Alpha("Jacheta"), 0.3f);
  EXPECT_FLOAT_EQ(Alpha("Bluza"), 1);
  EXPECT_FLOAT_EQ(Zoom(), 1) << "Rochie's Body framing glides in";
  EXPECT_EQ(ItemsAt(), EXTENDED);

  Open(1);  // Bluza: one click, every layer back to full opacity, Bluza fades nothing
  // Rochie's button going off as Bluza's comes on must not click as well, or the difference would
  // be 3.
  EXPECT_EQ(Clicks() - clicks, 2);
  EXPECT_FLOAT_EQ(Alpha("Jacheta"), 1);
  EXPECT_EQ(items->ThumbnailCount(), 5);

  // Tapping the button that is already on turns it off, and no other takes its place. The 60
  // frames are more than closing needs.
  Tap(picker->Button(1));  // Bluza off: nothing open any more
  Frames(60);
  EXPECT_EQ(Clicks() - clicks, 3);
  EXPECT_FLOAT_EQ(Zoom(), 0);
  EXPECT_EQ(ItemsAt(), RETRACTED);
  EXPECT_FALSE(items->Owner()->GetComponent<engine::CanvasGroup>()->BlocksRaycasts()) << "closed, it takes no touches";
}

TEST_F(CategoryBuilderTest, TheFadeOfAnOpenCategoryFollowsTheTransparencyTableForTheChosenItem) {
  struct Case {
    int Jacheta;  // its chosen item
    float Alpha;
  };
  // Item 1 fades to 0.3 and item 2 to 0.5; item 3 and no item at all leave the layer opaque.
  // Rebuilding each time keeps one case's fade out of the next.
  for (Case c : {Case{1, 0.3f}, Case{2, 0.5f}, Case{3, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.Jacheta);
    session->SetSavedLayer("Jacheta", c.Jacheta);
    Rebuild();
    Open(0);
    EXPECT_FLOAT_EQ(Alpha("Jacheta"), c.Alpha);
  }
}

TEST_F(CategoryBuilderTest, CloseAllClosesTheOpenCategoryAndEndsWhenThePickerHasHadTimeToClose) {
  session->SetSavedLayer("Jacheta", 1);
  MakeScene();
  auto nothingOpen = picker->CloseAll();
  EXPECT_TRUE(nothingOpen.IsDone()) << "nothing to close: at once";

  Open(0);
  ASSERT_TRUE(picker->Button(0)->IsOn());
  auto closing = picker->CloseAll();
  // The button goes off within the call, while the item picker still needs its half second to
  // retract.
  EXPECT_FALSE(picker->Button(0)->IsOn());
  // Closing takes 30 frames: after 29 it is still running, after 31 it has ended.
  Frames(29);
  EXPECT_FALSE(closing.IsDone());
  Frames(2);
  EXPECT_TRUE(closing.IsDone());
  EXPECT_FALSE(closing.IsFailed());
  EXPECT_EQ(ItemsAt(), RETRACTED);
  EXPECT_FLOAT_EQ(Zoom(), 0);
  EXPECT_FLOAT_EQ(Alpha("Jacheta"), 1);
}

// ---- finding, clearing and counting ----

TEST_F(CategoryBuilderTest, GetCategoryFindsACategoryByItsLayerOrItsExtraLayer) {
  MakeScene();
  const game::Item& dress = game::Item::Get("Rochie");
  // The result is compared by address: it points into the picker's own list, not at a copy.
  EXPECT_EQ(picker->GetCategory(dress), &picker->categories[0]);
  EXPECT_EQ(picker->GetCategory(game::Item::Get("Curea")), &picker->categories[0]);
  EXPECT_EQ(picker->GetCategory(game::Item::Get("Pantofi")), &picker->categories[3]);
  EXPECT_EQ(picker->GetCategory(game::Item::Get("Lights")), nullptr) << "not one of this picker's";
}

TEST_F(CategoryBuilderTest, CountUsedCategoriesCountsEveryChosenLayerAndIgnoresStamps) {
  struct Case {
    const char* What;
    std::vector<std::pair<const char*, int>> Chosen;
    int Used;
  };
  const Case cases[] = {
      {"nothing chosen", {}, 0},
      {"one layer", {{"Rochie", 3}}, 1},
      {"a category with both its layers chosen counts 2", {{"Rochie", 3}, {"Curea", 1}}, 2},
      {"the extra layer alone", {{"Curea", 2}}, 1},
      {"three categories", {{"Rochie", 3}, {"Curea", 1}, {"Bluza", 2}, {"Pantofi", 18}}, 4},
      {"a stamp category is not counted", {{"Stele", 2}, {"Lights", 1}}, 1},
  };
  Rebuild(Six());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The picker is kept for all cases, so every layer is cleared first. Nothing is saved here:
    // the count comes from what the layers show, not from the session.
    for (const char* layer : {"Rochie", "Curea", "Bluza", "Jacheta", "Pantofi", "Lights", "Stele"}) LayerOf(layer)->SetIndex(0);
    for (auto [layer, index] : c.Chosen) LayerOf(layer)->SetIndex(index);
    EXPECT_EQ(picker->CountUsedCategories(), c.Used);
  }
}

TEST_F(CategoryBuilderTest, ResetClearsAndSavesBothLayersOfACategoryButNotAStampCategory) {
  Rebuild(Six());
  // The items are both shown and saved, so that a reset that forgot either the layer or the
  // session would be noticed.
  for (auto [layer, index] : {std::pair{"Rochie", 3}, {"Curea", 1}, {"Bluza", 2}, {"Stele", 2}}) {
    LayerOf(layer)->SetIndex(index);
    LayerOf(layer)->Save();
  }
  picker->Reset(picker->categories[0]);
  EXPECT_EQ(LayerOf("Rochie")->Index(), 0);
  EXPECT_EQ(LayerOf("Curea")->Index(), 0);
  EXPECT_EQ(session->GetSavedLayer("Rochie"), 0);
  EXPECT_EQ(session->GetSavedLayer("Curea"), 0);
  EXPECT_EQ(LayerOf("Bluza")->Index(), 2) << "the other categories stay";
  picker->Reset(picker->categories[5]);
  EXPECT_EQ(LayerOf("Stele")->Index(), 2);
  EXPECT_EQ(session->GetSavedLayer("Stele"), 2);
}

TEST_F(CategoryBuilderTest, ResetAllClearsEveryCategoryTheOpenThumbnailsAndInEventsDressupTheBubble) {
  struct Case {
    const char* What;
    GameType Type;
    GameSceneType Scene;
    bool BubbleCleared;
  };
  const Case cases[] = {
      {"Events dress-up", GameType::Events, GameSceneType::Dressup, true},
      {"Looks dress-up", GameType::Looks, GameSceneType::Dressup, false},
      {"Events makeup", GameType::Events, GameSceneType::Makeup, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetSession(c.Type, 1, c.Scene);
    // The session outlives each round, so choices saved in the last one are wiped first.
    session->ResetAllSavedLayers();
    session->SetSavedLayer("Rochie", 1);
    session->SetSavedLayer("Curea", 1);
    session->SetSavedLayer("Bluza", 2);
    Rebuild();
    Open(0);
    // Both chosen items start out on: positions 1 and 11 in Events, 1 and 4 in Looks. Without this
    // check, the empty list after the reset would prove little.
    ASSERT_EQ(OnPositions(), (std::vector<int>{1, c.Type == GameType::Events ? 11 : 4}));
    // Taken after Open, so that only clears made by ResetAll count.
    int clears = scene->clears;
    picker->ResetAll();
    for (const char* layer : {"Rochie", "Curea", "Bluza"}) {
      EXPECT_EQ(LayerOf(layer)->Index(), 0) << layer;
      EXPECT_EQ(session->GetSavedLayer(layer), 0) << layer;
    }
    EXPECT_EQ(OnPositions(), std::vector<int>{});
    // Comparing the two truths tests both ways: the bubble must be cleared in the first case and
    // must be left alone in the others.
    EXPECT_EQ(scene->clears > clears, c.BubbleCleared);
    EXPECT_TRUE(picker->Button(0)->IsOn()) << "the category stays open";
  }
}

// ---- the sweep after a scene change ----

TEST_F(CategoryBuilderTest, WhenASceneHasLoadedThePickerSweepsThroughItsPagesWithTouchesOff) {
  SetSession(GameType::Looks, 1, GameSceneType::Makeup);
  Rebuild(Six());
  picker->Build();
  Frames(2);
  game::TransitionManager::OnLoadingChanged.Raise(true);
  Frames(1);
  EXPECT_TRUE(Blocks()) << "a load that starts changes nothing";

  game::TransitionManager::OnLoadingChanged.Raise(false);
  // Checked before any frame runs: touches go off and the scroller jumps to the last page within
  // the event itself.
  EXPECT_FALSE(Blocks());
  EXPECT_FLOAT_EQ(Swept(), 1) << "from the last page";
  Frames(30);
  EXPECT_GT(Swept(), 0);
  EXPECT_FALSE(Blocks());
  // 30 + 31 = 61 frames, one more than the sweep's 60.
  Frames(31);
  EXPECT_FLOAT_EQ(Swept(), 0) << "to the first, in 1 s";
  EXPECT_TRUE(Blocks());
}

TEST_F(CategoryBuilderTest, TheAlbumsPickerDoesNotSweep) {
  SetSession(GameType::Looks, 1, GameSceneType::Album);
  Rebuild(Six());
  picker->Build();
  Frames(2);
  game::TransitionManager::OnLoadingChanged.Raise(false);
  // No frames are needed, since a sweep would have turned touches off and moved the scroller to 1
  // within the event.
  EXPECT_TRUE(Blocks());
  EXPECT_FLOAT_EQ(Swept(), 0);
}

TEST_F(CategoryBuilderTest, APickerDestroyedDuringItsSweepStopsQuietlyAndNoLongerListens) {
  Rebuild(Six());
  picker->Build();
  game::TransitionManager::OnLoadingChanged.Raise(false);
  // 20 of the sweep's 60 frames have run, so the picker is destroyed while the sweep is still
  // going.
  Frames(20);
  log.Clear();
  GameObject::DestroyImmediate(picker->Owner());
  Frames(90);
  // A listener left behind would be called here on a destroyed picker.
  game::TransitionManager::OnLoadingChanged.Raise(false);
  Frames(10);
  for (const auto& line : log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
  EXPECT_FALSE(game::TransitionManager::OnLoadingChanged.HasSubscribers());
}

// ---- saved values and the album ----

TEST_F(CategoryBuilderTest, SetSavedValuesShowsTheSavedItemsAndHandsTheStampCategoriesToTheStampEditor) {
  SetSession(GameType::Looks, 2, GameSceneType::Album);
  Rebuild();
  picker->Build();
  // Saved only after Build, so it must be SetSavedValues that brings it to the layer.
  session->SetSavedLayer("Lights", 2);
  picker->SetSavedValues();
  EXPECT_EQ(LayerOf("Lights")->Index(), 2);
  ASSERT_EQ(scene->restored.size(), 1u);
  EXPECT_EQ(scene->restored[0].first, scene->photo);
  // Only the stamp category goes to the editor; Lights was shown by its own layer.
  EXPECT_EQ(scene->restored[0].second, std::vector<std::string>{"Stele"});

  // Outside the album there are no stamp categories, so the editor is not asked.
  SetSession(GameType::Events, 1, GameSceneType::Dressup);
  Rebuild();
  session->SetSavedLayer("Curea", 2);
  picker->SetSavedValues();
  EXPECT_EQ(LayerOf("Curea")->Index(), 2);
  EXPECT_TRUE(scene->restored.empty());
}

TEST_F(CategoryBuilderTest, WithoutAPhotoEditorTheStampCategoriesAreLoggedAndTheRestShown) {
  SetSession(GameType::Looks, 2, GameSceneType::Album);
  Rebuild();
  // The editor is removed once the scene stands, so SetSavedValues finds none when it comes to
  // Stele. That must not keep Lights from being shown.
  game::IPhotoEditor::Unregister();
  session->SetSavedLayer("Lights", 3);
  picker->SetSavedValues();
  EXPECT_EQ(LayerOf("Lights")->Index(), 3);
  EXPECT_TRUE(log.Contains("no photo editor with a stamp editor"));
}

}  // namespace
