/*
 * Runs the level select scene of each mode inside a booted game and checks what a player would
 * find there. A scene test boots, writes the saved progress and a session, enters the scene, then
 * taps buttons and runs frames before it reads the buttons, the session, the recorded bubbles and
 * the panel stack. Progress and the session's reminder and highlight fields have to be set before
 * the scene is entered, because entering uses them up. Many tests run a table of cases in one
 * boot, so each case first overwrites or clears what the one before it left behind.
 */
#include <gtest/gtest.h>

#include "LevelSelectFixture.h"

using game::GameType;
using game::PanelManager;
using game::XMLData;
using levelselect::LevelSelectFixture;
using levelselect::ModeName;

namespace {

// Adds the two helpers of the highlight test, which follows emitters that are children of the
// "Highlight" layer.
class LevelSelectTest : public LevelSelectFixture {
 protected:
  // Returns the transform, since positions are compared in the layer's own space; Owner() leads
  // from it to the object for the active flag.
  static engine::RectTransform* Emitter(const char* _name) { return At(std::string("Highlight/") + _name)->Transform(); }
  // The tolerance of 0.5 is less than one frame of travel (40 units a second at 60 frames is about
  // 0.67), so an emitter that is a whole frame out fails.
  static void ExpectAt(engine::RectTransform* _emitter, float _x, float _y, const char* _where) {
    engine::Vector3 p = _emitter->LocalPosition();
    EXPECT_NEAR(p.x, _x, 0.5f) << _where;
    EXPECT_NEAR(p.y, _y, 0.5f) << _where;
  }
};

// ---- buttons and progress ----

TEST_F(LevelSelectTest, LevelsUpToTheModesProgressAreUnlockedTheRestShowTheirOffLook) {
  BootLevelSelect();
  struct Case {
    GameType Type;
    int LastUnlocked;
  };
  // Covers both ends of the range, one open level and all six, and a middle value where level 3 is
  // On and level 4 is Off.
  for (Case c : {Case{GameType::Looks, 1}, Case{GameType::Events, 1}, Case{GameType::Looks, 3}, Case{GameType::Events, 6}}) {
    const std::string mode = ModeName(c.Type);
    SCOPED_TRACE(mode + " unlocked to " + std::to_string(c.LastUnlocked));
    // The other mode goes back to 1, so progress read from the wrong mode shows: with Events at 6
    // and Looks at 1, levels 2 to 6 would appear locked.
    XMLData::SetLastLooksUnlocked(c.Type == GameType::Looks ? c.LastUnlocked : 1);
    XMLData::SetLastEventsUnlocked(c.Type == GameType::Events ? c.LastUnlocked : 1);
    NewSession(c.Type);
    GoToLevelSelect(c.Type);
    // Null at first, so level 1 has nothing to differ from; after that each picture is compared
    // with the one before it.
    std::shared_ptr<engine::Material> previous;
    for (int l = 1; l <= 6; ++l) {
      SCOPED_TRACE("level " + std::to_string(l));
      const bool open = l <= c.LastUnlocked;
      EXPECT_EQ(Button(l)->IsUnlocked(), open);
      EXPECT_EQ(SpriteOf(l), "Level " + mode + " " + std::to_string(l) + (open ? " On" : " Off"));
      EXPECT_EQ(Picture(l)->Transform()->SizeDelta(), engine::Vector2(0, 0)) << "the picture fills the button";
      EXPECT_EQ(ButtonObject(l)->Find("Play")->ActiveSelf(), open);
      EXPECT_EQ(ButtonObject(l)->Find("Title")->GetComponent<engine::Text>()->GetText(), mode + "\n" + std::to_string(l));
      EXPECT_EQ(ButtonObject(l)->Find("Description")->GetComponent<engine::Text>()->GetText(),
                "About " + mode + " " + std::to_string(l) + ".");
      const auto& material = Picture(l)->GetMaterial();
      ASSERT_NE(material, nullptr);
      EXPECT_NE(material, previous) << "each picture has a material of its own";
      EXPECT_NE(material, engine::Material::SplitAlpha()) << "a copy, not the shared one";
      previous = material;
    }
  }
}

TEST_F(LevelSelectTest, AnUnlockedLevelFillsTheSessionAndLoadsTheMakeupSceneALockedOneChangesNothing) {
  BootLevelSelect();
  // Makes level 2 the last open one and level 3 the first locked one, the two sides of the limit
  // that are tapped below.
  XMLData::SetLastEventsUnlocked(2);
  auto session = NewSession(GameType::Events, 1);
  GoToLevelSelect(GameType::Events);
  // A scene value that no level tap sets, so the locked tap must leave EndScreen standing and the
  // open tap must visibly replace it.
  session->Scene = game::GameSceneType::EndScreen;

  Tap(3);
  EXPECT_EQ(session->Level, 1);
  EXPECT_EQ(session->Scene, game::GameSceneType::EndScreen);
  EXPECT_TRUE(session->Hint.empty());
  // Gives a load that the locked tap might have started a few frames to show before the scene name
  // is read.
  Frames(5);
  EXPECT_EQ(game::TransitionManager::CurrentSceneName(), "LS Events");

  Tap(2);
  // The session is filled by the tap itself, so it is checked before the load is waited for.
  EXPECT_EQ(session->Level, 2);
  EXPECT_EQ(session->Scene, game::GameSceneType::Makeup);
  EXPECT_EQ(session->Hint, "Events 2\n\nAbout Events 2.") << "the title on one line, a blank line, the description";
  EXPECT_EQ(Button(2)->Title(), "Events\n2") << "the title keeps its line break";
  // Waits for the load to end and for the name to change. The limit of 600 frames turns a load
  // that never ends into a failure of the check below instead of a hang.
  for (int i = 0; i < 600 && (game::TransitionManager::Loading() || game::TransitionManager::CurrentSceneName() != "Makeup"); ++i)
    Frames(1);
  EXPECT_EQ(game::TransitionManager::CurrentSceneName(), "Makeup");
}

TEST_F(LevelSelectTest, TheTitleEscapeBecomesALineBreakAndTheHintPutsTheTitleOnOneLine) {
  struct Case {
    const char* Authored;
    const char* Shown;
    const char* Hint;  // with the description "D"
  };
  // In these literals "\\n" is a backslash followed by the letter n, as in the authored text. Only
  // that pair is turned into a line break: a backslash at the end, or before another letter as in
  // "back\\slash", stays. Two escapes in a row give two breaks and so two spaces in the hint.
  for (Case c : {Case{"Candy\\nPop", "Candy\nPop", "Candy Pop\n\nD"}, Case{"One", "One", "One\n\nD"},
                 Case{"A\\n\\nB", "A\n\nB", "A  B\n\nD"}, Case{"Ends\\", "Ends\\", "Ends\\\n\nD"},
                 Case{"\\no", "\no", " o\n\nD"}, Case{"back\\slash", "back\\slash", "back\\slash\n\nD"}}) {
    SCOPED_TRACE(c.Authored);
    const std::string shown = game::LevelButton::UnescapeTitle(c.Authored);
    EXPECT_EQ(shown, c.Shown);
    // HintOf gets the title after unescaping, so it works on real line breaks: "Candy\nPop" with
    // "D" becomes "Candy Pop", a blank line and "D".
    EXPECT_EQ(game::LevelButton::HintOf(shown, "D"), c.Hint);
  }
}

TEST_F(LevelSelectTest, ValuesAuthoredOnAButtonWinOverTheLevelList) {
  // A raw string, so the title holds the two characters of the escape and not a line break. It is
  // set before the boot so that the scene is built with it.
  buttonAttributes = R"(title="Own\nTitle" on="Level Looks 6 On")";
  BootLevelSelect();
  NewSession(GameType::Looks);
  GoToLevelSelect(GameType::Looks);
  EXPECT_EQ(Button(1)->Title(), "Own\nTitle");
  EXPECT_EQ(SpriteOf(1), "Level Looks 6 On");
  EXPECT_EQ(SpriteOf(2), "Level Looks 2 Off") << "what is not authored comes from the list";
  // The choice is made value by value: this button has its own title and sprite but no
  // description, so the description still comes from the list.
  EXPECT_EQ(Button(1)->Description(), "About Looks 1.");
}

TEST_F(LevelSelectTest, EnteringForgetsTheLastLevelsChoicesAndReleasesTheStylingAtlases) {
  BootLevelSelect();
  Load("Makeup 1", "Makeup", "Makeup0");
  Load("Dressup 1", "Dressup", "Dressup0");
  Load("Album 1", "Album", "Album0");
  // An atlas outside the three styling groups, to show that entering does not simply release
  // everything.
  Load("Kept", "Other", "Other0");
  auto session = NewSession(GameType::Looks, 2);
  // Both values differ from 0, the default, so a layer that was not reset would be noticed.
  session->SetSavedLayer("Rochie", 3);
  session->SetSavedLayer("Ruj", 1);
  // Capturing starts after the atlases are loaded and before the scene is entered, so the lines
  // read below come from the entry.
  engine::LogCapture log;
  GoToLevelSelect(GameType::Looks);
  EXPECT_TRUE(session->AllSavedLayersAreDefault());
  EXPECT_EQ(session->GetSavedLayer("Rochie"), 0);
  for (const char* gone : {"Makeup 1", "Dressup 1", "Album 1"}) EXPECT_FALSE(game::SpriteManager::HasAtlas(gone)) << gone;
  EXPECT_TRUE(game::SpriteManager::HasAtlas("Kept"));
  EXPECT_TRUE(game::SpriteManager::HasAtlas("Runtime"));
  std::vector<std::string> order;
  // Tags are stripped so that the comparison rests on the words and not on the log's markup.
  for (auto& line : log.Lines())
    if (line.Text.find("Released atlas") != std::string::npos) order.push_back(engine::Log::StripTags(line.Text));
  // Comparing the whole list fixes the order, Makeup, Dressup, Album, and also fails if a further
  // atlas is reported as released.
  EXPECT_EQ(order, (std::vector<std::string>{"Released atlas Makeup 1", "Released atlas Dressup 1", "Released atlas Album 1"}));
}

TEST_F(LevelSelectTest, ALevelSelectOpenedWithoutASessionStartsOneOfItsMode) {
  BootLevelSelect();
  // Cleared after the boot and just before entering, so the session found afterwards was made by
  // the scene.
  game::GameManager::Session = nullptr;
  GoToLevelSelect(GameType::Events);
  ASSERT_NE(game::GameManager::Session, nullptr);
  EXPECT_EQ(game::GameManager::Session->Type, GameType::Events);
  // The tap shows that the buttons write to this new session too.
  Tap(1);
  EXPECT_EQ(game::GameManager::Session->Level, 1);
  EXPECT_EQ(game::GameManager::Session->Scene, game::GameSceneType::Makeup);
}

// ---- the album button ----

TEST_F(LevelSelectTest, TheAlbumButtonWorksOnlyWithAPhotoOfThisMode) {
  BootLevelSelect();
  auto texture = engine::Texture::Create(8, 8, engine::TextureFormat::RGB24).Value();
  struct Case {
    const char* Photos;  // modes of the album's photos
    bool Usable;
  };
  // Only a photo of the Looks mode counts: an Events photo alone leaves the button off, and one
  // beside a Looks photo does not disturb it.
  for (Case c : {Case{"", false}, Case{"Events", false}, Case{"Looks", true}, Case{"Events Looks", true}}) {
    SCOPED_TRACE(std::string("photos: ") + c.Photos);
    // The album lasts from case to case, so the photos of both modes are removed before the case
    // adds its own.
    for (const std::string& name : game::XMLAlbum::GetPhotoNamesOfType(GameType::Looks)) (void)game::XMLAlbum::RemovePhoto(name);
    for (const std::string& name : game::XMLAlbum::GetPhotoNamesOfType(GameType::Events)) (void)game::XMLAlbum::RemovePhoto(name);
    int n = 0;
    for (GameType t : {GameType::Looks, GameType::Events})
      if (std::string(c.Photos).find(ModeName(t)) != std::string::npos) {
        // The counter keeps the names apart: for "Events Looks" the Looks photo is "photo 1" and
        // the Events photo "photo 2".
        ASSERT_TRUE(game::XMLAlbum::AddPhoto("photo " + std::to_string(++n), t, texture));
      }
    auto session = NewSession(GameType::Looks);
    GoToLevelSelect(GameType::Looks);
    auto* album = At("Album")->GetComponent<engine::Button>();
    EXPECT_EQ(album->Interactable(), c.Usable);
    if (c.Usable) {
      album->Press();
      EXPECT_EQ(session->Scene, game::GameSceneType::Album);
    }
  }
}

// ---- the page the pager opens on ----

TEST_F(LevelSelectTest, ThePagerOpensOnThePageOfTheLevelLastPlayed) {
  BootLevelSelect();
  XMLData::SetLastLooksUnlocked(6);
  struct Case {
    int Level, Page;
  };
  // A page holds two levels, so levels 3 and 4 open page 1 and levels 5 and 6 page 2. Level 0,
  // below the first level, falls back to page 0.
  for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{6, 2}, Case{0, 0}}) {
    SCOPED_TRACE("level " + std::to_string(c.Level));
    NewSession(GameType::Looks, c.Level);
    GoToLevelSelect(GameType::Looks);
    auto* pager = At("Scroll")->GetComponent<game::HorizontalPagedScroll>();
    EXPECT_EQ(pager->StartPage, c.Page);
    // An assertion, because the position compared next depends on how many pages there are.
    ASSERT_EQ(pager->PageCount(), 3);
    EXPECT_NEAR(pager->HorizontalNormalizedPosition(), pager->PagePosition(c.Page), 1e-3) << "and stands on it";
  }
}

// ---- the locked-level bubble ----

TEST_F(LevelSelectTest, ALockedLevelAnswersATapWithANeutralBubbleBesideIt) {
  BootLevelSelect();
  for (GameType t : {GameType::Looks, GameType::Events}) {
    SCOPED_TRACE(ModeName(t));
    // The recorder keeps its list across visits, so it is emptied for the count of one below to
    // hold in the second mode as well.
    bubbles->Spawns.clear();
    NewSession(t);
    GoToLevelSelect(t);
    EXPECT_EQ(Manager()->MessageNotUnlocked(), nullptr);
    Tap(4);
    // Gives the spawn time to finish; only then does the manager have a bubble to return.
    Frames(2);
    ASSERT_EQ(bubbles->Spawns.size(), 1u);
    EXPECT_EQ(bubbles->Spawns[0].Bubble.Get(), ButtonObject(4)) << "spawned under the tapped button";
    EXPECT_EQ(bubbles->Spawns[0].Content.Type, game::MessageType::Neutral);
    // The text depends on the mode, since an Events level is opened by a score and a Looks level
    // by completing the one before.
    EXPECT_EQ(bubbles->Spawns[0].Content.Message, t == GameType::Events ? "Earn at least 5 points in the previous level to unlock"
                                                                          : "Complete the previous level to unlock");
    ASSERT_NE(Manager()->MessageNotUnlocked(), nullptr);
    EXPECT_EQ(ParentOf(Manager()->MessageNotUnlocked()), ButtonObject(4));
    EXPECT_EQ(Manager()->MessageNotUnlocked()->Name(), "Bubble");
  }
}

TEST_F(LevelSelectTest, ASecondLockedTapMovesTheSameBubbleAndShowsTheMessageAgain) {
  BootLevelSelect();
  NewSession(GameType::Looks);
  GoToLevelSelect(GameType::Looks);
  Tap(2);
  Frames(2);
  engine::GameObject* bubble = Manager()->MessageNotUnlocked();
  ASSERT_NE(bubble, nullptr);
  // Taken before the second tap, to prove that the change of parent does not make the bubble jump.
  engine::Vector2 world = bubble->Transform()->WorldPosition();

  Tap(5);
  Frames(2);
  // While a bubble is showing, a further locked tap is recorded as a transition of that bubble and
  // not as a spawn.
  EXPECT_EQ(bubbles->Spawns.size(), 1u) << "no second bubble";
  ASSERT_EQ(bubbles->Transitions.size(), 1u);
  EXPECT_EQ(bubbles->Transitions[0].Bubble.Get(), bubble);
  EXPECT_EQ(bubbles->Transitions[0].Content.Message, "Complete the previous level to unlock");
  EXPECT_EQ(Manager()->MessageNotUnlocked(), bubble);
  EXPECT_EQ(ParentOf(bubble), ButtonObject(5));
  EXPECT_NEAR(bubble->Transform()->WorldPosition().x, world.x, 1e-3) << "moved under the button where it stood; its fade takes it there";
  EXPECT_NEAR(bubble->Transform()->WorldPosition().y, world.y, 1e-3);

  // Once it has left (its own time ran out), the next tap spawns one again.
  bubbles->Showing().OnDespawn();
  // The exit is played by hand: first the bubble's own OnDespawn, then its return to the pool,
  // which is finished before the next tap so that there is a parked bubble to take.
  auto back = game::Pool::FindPoolByReference({"Bubble"})->Despawn(bubble);
  Finish(back);
  EXPECT_EQ(Manager()->MessageNotUnlocked(), nullptr);
  Tap(3);
  Frames(2);
  EXPECT_EQ(bubbles->Spawns.size(), 2u);
  EXPECT_EQ(Manager()->MessageNotUnlocked(), bubble) << "the pooled bubble came back";
  EXPECT_EQ(ParentOf(bubble), ButtonObject(3));
}

TEST_F(LevelSelectTest, TapsOnTwoLockedLevelsDuringTheFirstSpawnStillMakeOneBubbleAtTheLastOne) {
  BootLevelSelect();
  // Stretches the spawn so that the second tap arrives while the first bubble is still being made.
  bubbles->SlowSpawn = true;
  NewSession(GameType::Looks);
  GoToLevelSelect(GameType::Looks);
  Tap(2);
  Tap(6);
  Frames(3);
  // The second tap neither spawns nor gets lost: it is carried out as a transition once the bubble
  // exists, which is why the parent is button 6 and not button 2.
  ASSERT_EQ(bubbles->Spawns.size(), 1u);
  engine::GameObject* bubble = Manager()->MessageNotUnlocked();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(ParentOf(bubble), ButtonObject(6));
  ASSERT_EQ(bubbles->Transitions.size(), 1u);
  EXPECT_EQ(bubbles->Transitions[0].Bubble.Get(), bubble);
}

TEST_F(LevelSelectTest, ALowEventsScoreShowsTheBubbleAtTheNextLevelOnReturnUpToLevelFive) {
  BootLevelSelect();
  struct Case {
    GameType Type;
    int Level;
    bool Remind;
    int BubbleAt;  // 0: none
  };
  // The bubble belongs to the level after the one played: 1 gives 2 and 5 gives 6. Level 6 has no
  // next button, and Looks shows none even when reminded.
  for (Case c : {Case{GameType::Events, 1, true, 2}, Case{GameType::Events, 5, true, 6}, Case{GameType::Events, 6, true, 0},
                 Case{GameType::Events, 2, false, 0}, Case{GameType::Looks, 2, true, 0}}) {
    SCOPED_TRACE(std::string(ModeName(c.Type)) + " level " + std::to_string(c.Level) + (c.Remind ? " reminded" : ""));
    bubbles->Spawns.clear();
    // Progress equals the level played, so the next level is still locked, as it is after a low
    // score.
    XMLData::SetLastEventsUnlocked(c.Level);
    XMLData::SetLastLooksUnlocked(c.Level);
    auto session = NewSession(c.Type, c.Level);
    session->RemindOfScore = c.Remind;
    GoToLevelSelect(c.Type);
    Frames(2);
    EXPECT_FALSE(session->RemindOfScore) << "consumed on every visit";
    if (c.BubbleAt == 0) {
      EXPECT_TRUE(bubbles->Spawns.empty());
      EXPECT_EQ(Manager()->MessageNotUnlocked(), nullptr);
    } else {
      ASSERT_EQ(bubbles->Spawns.size(), 1u);
      EXPECT_EQ(ParentOf(Manager()->MessageNotUnlocked()), ButtonObject(c.BubbleAt));
    }
  }
}

TEST_F(LevelSelectTest, LeavingSendsTheShownBubbleBackToItsPool) {
  BootLevelSelect();
  NewSession(GameType::Looks);
  GoToLevelSelect(GameType::Looks);
  Tap(2);
  Frames(2);
  // A Ref turns false when its object is destroyed, so it can tell below whether the bubble
  // survived the change of scene.
  engine::Ref<engine::GameObject> bubble(Manager()->MessageNotUnlocked());
  ASSERT_TRUE(bubble);
  // The bubble is under button 2 at this point and would be destroyed with the scene if it were
  // not moved out first.
  Go("Makeup");
  ASSERT_TRUE(bubble) << "it outlived the scene";
  EXPECT_EQ(game::Pool::FindPoolByReference({"Bubble"})->Parked(), 1u);
  EXPECT_EQ(ParentOf(bubble.Get())->Name(), "Bubbles");
  EXPECT_FALSE(bubble->ActiveSelf());
  // Its own exit, once its fade ends, finds the level select gone.
  bubbles->Showing().OnDespawn();
}

// ---- the highlight ----

TEST_F(LevelSelectTest, ALevelJustUnlockedIsCircledByTwoEmittersFromOppositeCorners) {
  BootLevelSelect();
  // Level 2 has just been opened by playing level 1, but the level circled is the one named in
  // HighlightLevel, here 1.
  XMLData::SetLastLooksUnlocked(2);
  auto session = NewSession(GameType::Looks, 1);
  session->HighlightLevel = 1;
  GoToLevelSelect(GameType::Looks);
  // Entering resets the field to -1, so a later visit does not circle the level again.
  EXPECT_EQ(session->HighlightLevel, -1);
  ASSERT_TRUE(Manager()->IsHighlighting());
  engine::RectTransform* a = Emitter("Particles A");
  engine::RectTransform* b = Emitter("Particles B");
  EXPECT_TRUE(a->Owner()->ActiveSelf());
  EXPECT_TRUE(b->Owner()->ActiveSelf());
  // Level 1's button spans (90, 660) to (490, 1260) on the screen; the layer's origin is at (640, 1010)
  // at scale 2, so the corners are (-275, -175) and (-75, 125), and 20 inside them (-255, -155) and
  // (-95, 105): 260 high and 160 wide, 6.5 s and 4 s at 40 units a second.
  ExpectAt(a, -255, -155, "A starts bottom-left");
  ExpectAt(b, -95, 105, "B starts top-right");
  // 195 frames are 3.25 s, which at 40 units a second is 130 units, half of the left side: -155 +
  // 130 = -25.
  Frames(195);
  ExpectAt(a, -255, -25, "A half way up the left side, linearly");
  Frames(195);
  ExpectAt(a, -255, 105, "A top-left after 6.5 s");
  ExpectAt(b, -95, -155, "B bottom-right after 6.5 s");
  // 4 s along a short side is 160 units, from x = -255 to -95 for A. Both go clockwise and so stay
  // at opposite corners.
  Frames(240);
  ExpectAt(a, -95, 105, "A top-right");
  ExpectAt(b, -255, -155, "B bottom-left");
  // The other long side and the other short side; with the 630 frames before them they make 1260
  // frames, or 21 s.
  Frames(390 + 240);
  ExpectAt(a, -255, -155, "A round once in 21 s");
  ExpectAt(b, -95, 105, "B round once");
  // One more second takes A 40 units up to about -115, well past the limit, so the round repeats
  // instead of stopping.
  Frames(60);
  EXPECT_GT(a->LocalPosition().y, -155 + 5) << "and round again";
  EXPECT_TRUE(Manager()->IsHighlighting());

  Go("Makeup");
  // The rounds repeat without end, so they have to be killed on leaving; the count covers every
  // active sequence, not just these two.
  EXPECT_EQ(engine::TweenManager::ActiveSequenceCount(), 0) << "the exit killed both rounds";
}

TEST_F(LevelSelectTest, AHighlightOfNoButtonStartsNoParticlesAndIsStillCleared) {
  BootLevelSelect();
  // 7 is just past the six buttons and 0 just before the first, while -1 is the value that a
  // cleared field holds.
  for (int h : {7, 99, 0, -1, -5}) {
    SCOPED_TRACE("highlight " + std::to_string(h));
    auto session = NewSession(GameType::Looks, 1);
    session->HighlightLevel = h;
    GoToLevelSelect(GameType::Looks);
    EXPECT_EQ(session->HighlightLevel, -1);
    EXPECT_FALSE(Manager()->IsHighlighting());
    EXPECT_FALSE(Emitter("Particles A")->Owner()->ActiveSelf());
    EXPECT_FALSE(Emitter("Particles B")->Owner()->ActiveSelf());
  }
}

// ---- tutorials and the rate reminder ----

TEST_F(LevelSelectTest, EachModesTutorialOpensOnceEverAndIsSavedFirst) {
  // With false the tutorials are still to be shown. After a plain boot none opens, which is what
  // the panel counts in the rate test rely on.
  BootLevelSelect(levelselect::FullLevelList(), false);
  for (GameType t : {GameType::Looks, GameType::Events}) {
    const std::string tutorial = std::string(ModeName(t)) + " Tutorial";
    SCOPED_TRACE(tutorial);
    NewSession(t);
    GoToLevelSelect(t);
    // Read before any wait for the panel, so the flag is in the file while the tutorial is still
    // opening and does not depend on its being closed.
    const std::string saved = ReadFile(data / "data");
    EXPECT_NE(saved.find(std::string("LS") + ModeName(t) + "Tutorial=\"true\""), std::string::npos) << "saved as it opens";
    Frames(30);
    EXPECT_EQ(LiveName(), tutorial);
    auto closed = PanelManager::PopPanel();
    Finish(closed);
    // A panel left on the stack would spoil the counts of the second visit and of the next mode.
    ASSERT_EQ(PanelManager::Count(), 0);

    GoToLevelSelect(t);
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), 0) << "not a second time";
  }
}

TEST_F(LevelSelectTest, TutorialAndRateOnTheSameVisitPutTheRatePanelOnTop) {
  BootLevelSelect(levelselect::FullLevelList(), false);
  auto session = NewSession(GameType::Events, 2);
  session->RemindOfRate = true;
  GoToLevelSelect(GameType::Events);
  EXPECT_FALSE(session->RemindOfRate);
  Frames(40);
  // The count includes the covered tutorial, which keeps its entry while the rate panel is on top.
  EXPECT_EQ(PanelManager::Count(), 2);
  EXPECT_EQ(LiveName(), "Rate");
  auto closed = PanelManager::PopPanel();
  Finish(closed);
  Frames(30);
  EXPECT_EQ(LiveName(), "Events Tutorial") << "the tutorial comes back when the rate panel closes";
}

TEST_F(LevelSelectTest, TheRatePanelOpensWhenRemindedUnlessTheRatePanelWasUsed) {
  BootLevelSelect();
  struct Case {
    bool Remind, OpenedRate, Opens;
  };
  // Of the four combinations only a reminder with the rate panel not yet used opens it.
  for (Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(std::string(c.Remind ? "reminded" : "not reminded") + (c.OpenedRate ? ", rate used" : ""));
    XMLData::SetOpenedRate(c.OpenedRate);
    auto session = NewSession(GameType::Looks, 3);
    session->RemindOfRate = c.Remind;
    GoToLevelSelect(GameType::Looks);
    // The reminder is cleared even when no panel opens, so it does not carry over to a later
    // visit.
    EXPECT_FALSE(session->RemindOfRate) << "consumed on every visit";
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), c.Opens ? 1 : 0);
    if (c.Opens) {
      EXPECT_EQ(LiveName(), "Rate");
      // Closed here so that the next case counts from an empty stack.
      auto closed = PanelManager::PopPanel();
      Finish(closed);
    }
  }
}

}  // namespace
