// The makeup and dress-up scenes' shared behaviour, played on real scenes: the flow between them and
// out of them, next after three layers, reset at once, the hint, and going back and forward.
#include "game/styling/MakeupManager.h"

#include <gtest/gtest.h>

#include "StylingScenesFixture.h"
#include "game/ui/PanelManager.h"

using game::GameSceneType;
using game::GameType;

namespace {

class StylingSceneFlowTest : public StylingScenesFixture {};

// The cases run one after another on one session. Next writes the count of the scene being left
// and leaves the other count alone, so a dress-up case expects 0 for makeup. In the Events case
// the dress-up count is Rochie, Curea, Pantofi and Bluza, which makes 4.
TEST_F(StylingSceneFlowTest, ButtonsLoadTheScenesOfTheFlowTableAndRecordTheSession) {
  struct Case {
    const char* What;
    GameType Type;
    const char* From;
    const char* Button;
    const char* Loads;
    GameSceneType Scene;  // the session's scene afterwards
    int MakeupUsed, DressupUsed;
  };
  // Three makeup layers (Fusta, Jacheta, Bluza) and three dress-up layers (Rochie, Curea, Pantofi) are
  // chosen; Bluza is also a dress-up category in Events, so there the dress-up scene counts four.
  const Case cases[] = {
      {"makeup back in Looks", GameType::Looks, "Makeup", "Back", "LS Looks", GameSceneType::Makeup, 0, 0},
      {"makeup back in Events", GameType::Events, "Makeup", "Back", "LS Events", GameSceneType::Makeup, 0, 0},
      {"makeup next", GameType::Looks, "Makeup", "Next", "Dressup", GameSceneType::Dressup, 3, 0},
      {"dress-up back", GameType::Looks, "Dressup", "Back", "Makeup", GameSceneType::Makeup, 0, 0},
      {"dress-up next in Looks", GameType::Looks, "Dressup", "Next", "End Screen", GameSceneType::EndScreen, 0, 3},
      {"dress-up next in Events", GameType::Events, "Dressup", "Next", "End Screen", GameSceneType::EndScreen, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The session outlives each case, so layers and counters must be cleared here. "makeup next"
    // leaves MakeupCategoriesUsed at 3, and the "dress-up back" case after it expects 0.
    session->ResetAllSavedLayers();
    session->MakeupCategoriesUsed = session->DressupCategoriesUsed = 0;
    // All six layers are saved before the scene loads, so either scene starts with the three
    // choices that Next needs, without a click on an item.
    for (const char* layer : {"Fusta", "Jacheta", "Bluza", "Rochie", "Curea", "Pantofi"}) session->SetSavedLayer(layer, 1);
    // From is a C string, so it is wrapped in std::string to compare the characters and not the
    // pointers.
    SetSession(c.Type, 1, std::string(c.From) == "Makeup" ? GameSceneType::Makeup : GameSceneType::Dressup);
    Go(c.From);
    Press(c.From, c.Button);
    ASSERT_TRUE(RunUntilScene(c.Loads));
    EXPECT_EQ(session->Scene, c.Scene);
    EXPECT_EQ(session->MakeupCategoriesUsed, c.MakeupUsed);
    EXPECT_EQ(session->DressupCategoriesUsed, c.DressupUsed);
  }
}

// The steps build on each other, so their order matters. Index 0 takes a layer's choice away:
// after Fusta, Jacheta and Bluza are chosen, Jacheta 0 brings the count from three to two, which
// turns Next off but leaves Reset on. Jacheta 2 then brings it back to three.
TEST_F(StylingSceneFlowTest, NextWantsThreeChosenLayersAndResetOne) {
  Go("Makeup");
  struct Step {
    const char* Layer;
    int Index;
    bool Next, Reset;
  };
  // A new level starts with nothing saved: both off. An extra layer counts like any other layer.
  EXPECT_FALSE(Interactable("Makeup", "Next"));
  EXPECT_FALSE(Interactable("Makeup", "Reset"));
  const Step steps[] = {
      {"Fusta", 2, false, true},  {"Fusta", 3, false, true},  // the same layer again still counts once
      {"Jacheta", 1, false, true}, {"Bluza", 4, true, true},
      {"Jacheta", 0, false, true}, {"Jacheta", 2, true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.Layer) + " " + std::to_string(s.Index));
    Choose("Makeup", s.Layer, s.Index);
    EXPECT_EQ(Interactable("Makeup", "Next"), s.Next);
    EXPECT_EQ(Interactable("Makeup", "Reset"), s.Reset);
  }
}

TEST_F(StylingSceneFlowTest, NextDoesNothingBeforeThreeLayersAreChosen) {
  Go("Makeup");
  Choose("Makeup", "Fusta", 1);
  Choose("Makeup", "Jacheta", 1);
  Press("Makeup", "Next");
  // A scene change takes frames to finish, so the scene's name checked straight after the press
  // would prove little. The session's scene is checked as well, because Next would have moved it
  // to Dressup.
  Frames(30);
  EXPECT_EQ(game::TransitionManager::CurrentSceneName(), "Makeup");
  EXPECT_EQ(session->Scene, GameSceneType::Makeup);
}

TEST_F(StylingSceneFlowTest, ResetClearsEveryLayerAtOnceAndTurnsBothButtonsOff) {
  for (const char* scene : {"Makeup", "Dressup"}) {
    SCOPED_TRACE(scene);
    // Each pass starts with nothing saved, so choices from an earlier scene cannot count in this
    // one.
    session->ResetAllSavedLayers();
    SetSession(GameType::Events, 1, std::string(scene) == "Makeup" ? GameSceneType::Makeup : GameSceneType::Dressup);
    Go(scene);
    std::vector<const char*> layers = std::string(scene) == "Makeup" ? std::vector<const char*>{"Fusta", "Jacheta", "Bluza"}
                                                                     : std::vector<const char*>{"Rochie", "Curea", "Pantofi"};
    for (const char* l : layers) Choose(scene, l, 2);
    // Both buttons being off at the end only means something if Next was on before the press.
    ASSERT_TRUE(Interactable(scene, "Next"));
    Press(scene, "Reset");
    // No frame has run: nothing was asked first.
    for (const char* l : layers) {
      // The shown layer and the saved one are checked separately. If only the shown layer were
      // cleared, the old choice would return when the scene is next loaded.
      EXPECT_EQ(SceneLayer(scene, l)->Index(), 0) << l;
      EXPECT_EQ(session->GetSavedLayer(l), 0) << l;
    }
    EXPECT_FALSE(Interactable(scene, "Next"));
    EXPECT_FALSE(Interactable(scene, "Reset"));
    EXPECT_EQ(game::PanelManager::Count(), 0);
  }
}

TEST_F(StylingSceneFlowTest, HintShowsTheSessionsHintInTheMessagePanel) {
  session->Hint = "Level 1\n\nPick a pretty dress.";
  Go("Makeup");
  Press("Makeup", "Hint");
  Frames(40);
  // These two checks stop the test early, since the lines below use the panel's pointer.
  ASSERT_EQ(game::PanelManager::Count(), 1);
  game::FullscreenPanel* panel = game::PanelManager::LivePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Owner()->Name(), "Message");
  EXPECT_EQ(panel->Owner()->Find("Card/Text")->GetComponent<engine::Text>()->GetText(), session->Hint);
  EXPECT_TRUE(panel->Owner()->Find("Backdrop")->ActiveInHierarchy());
}

TEST_F(StylingSceneFlowTest, BackToMakeupAndForwardAgainShowsTheSameChoices) {
  struct Choice {
    const char* Scene;
    const char* Layer;
    int Index;
  };
  // Within a scene the three indices differ and none is 0, so a layer that came back with
  // another's choice, or with the default, is noticed. Three per scene is also the least that lets
  // Next work.
  const Choice choices[] = {{"Makeup", "Fusta", 2}, {"Makeup", "Jacheta", 3}, {"Makeup", "Bluza", 1},
                            {"Dressup", "Rochie", 4}, {"Dressup", "Curea", 2}, {"Dressup", "Pantofi", 7}};
  // Reads the layers of a loaded scene, so it may only be called once RunUntilScene has reached
  // that scene.
  auto expectShown = [&](const char* _scene, const char* _when) {
    SCOPED_TRACE(std::string(_when) + " in " + _scene);
    for (const Choice& c : choices) EXPECT_EQ(SceneLayer(_scene, c.Layer)->Index(), c.Index) << c.Layer;
    EXPECT_TRUE(Interactable(_scene, "Next"));
    EXPECT_TRUE(Interactable(_scene, "Reset"));
  };
  Go("Makeup");
  for (const Choice& c : choices)
    if (std::string(c.Scene) == "Makeup") Choose("Makeup", c.Layer, c.Index);
  Press("Makeup", "Next");
  ASSERT_TRUE(RunUntilScene("Dressup"));
  for (const Choice& c : choices)
    if (std::string(c.Scene) == "Dressup") Choose("Dressup", c.Layer, c.Index);
  Press("Dressup", "Back");
  ASSERT_TRUE(RunUntilScene("Makeup"));
  expectShown("Makeup", "back");
  // Nothing is chosen again before this press, so it works only if the restored layers count
  // towards Next's three.
  Press("Makeup", "Next");
  ASSERT_TRUE(RunUntilScene("Dressup"));
  expectShown("Dressup", "forward");
}

}  // namespace
