// A level select fed a damaged save or a faulty level list still opens, with level 1 playable, and
// says what is wrong.
#include <gtest/gtest.h>

#include <regex>

#include "LevelSelectFixture.h"

using game::GameType;
using game::XMLData;
using levelselect::LevelSelectFixture;

namespace {

class LevelSelectBadInputTest : public LevelSelectFixture {
 protected:
  // Runs until the makeup scene is in (a tap on an unlocked level loads it).
  void ExpectMakeupLoads() {
    // Waits for the scene name too, since a tap may not have begun the load by the first pass. The
    // 600 frame limit turns a load that does not come into a failed check instead of a hang.
    for (int i = 0; i < 600 && (game::TransitionManager::Loading() || game::TransitionManager::CurrentSceneName() != "Makeup"); ++i)
      Frames(1);
    EXPECT_EQ(game::TransitionManager::CurrentSceneName(), "Makeup");
  }
  // A value of the save file on disk.
  int Saved(const std::string& _attribute) {
    std::smatch m;
    const std::string text = ReadFile(data / "data");
    // INT_MIN marks an attribute that is not in the file; the expected values are 1 or 6, so the
    // two can't be confused.
    if (!std::regex_search(text, m, std::regex(_attribute + "=\"(-?[0-9]+)\""))) return INT_MIN;
    return std::stoi(m[1]);
  }
};

TEST_F(LevelSelectBadInputTest, AProgressValueOutOfRangeIsLoggedPutRightAndNeverSavedBack) {
  BootLevelSelect(levelselect::FullLevelList(), false);  // the tutorial's save writes the record
  struct Case {
    int Stored, Taken;
  };
  // Values below 1 become 1 and values above 6 become 6, the last level of the list.
  for (Case c : {Case{0, 1}, Case{-3, 1}, Case{INT_MIN, 1}, Case{7, 6}, Case{250, 6}}) {
    SCOPED_TRACE("stored " + std::to_string(c.Stored));
    // The tutorial has to run again in each round, because its save is what writes the corrected
    // values to disk.
    XMLData::SetLSLooksTutorial(false);
    XMLData::SetLastLooksUnlocked(c.Stored);
    XMLData::SetLastEventsUnlocked(c.Stored);
    ASSERT_TRUE(XMLData::Save());
    // Dropping the loaded data makes the next read come from the file, as at a new start of the
    // game.
    XMLData::Unload();
    engine::LogCapture log;
    NewSession(GameType::Looks);
    GoToLevelSelect(GameType::Looks);
    // Both are checked although just the Looks level select is opened: the two progress values are
    // put right together.
    for (const char* name : {"LastLooksUnlocked", "LastEventsUnlocked"})
      EXPECT_TRUE(log.Contains(std::string(name) + " is " + std::to_string(c.Stored) + ", outside 1 to 6: taken as " +
                               std::to_string(c.Taken)))
          << name;
    for (int l = 1; l <= 6; ++l) EXPECT_EQ(Button(l)->IsUnlocked(), l <= c.Taken) << "level " << l;
    EXPECT_EQ(XMLData::LastLooksUnlocked(), c.Taken);
    EXPECT_EQ(Saved("LastLooksUnlocked"), c.Taken) << "the tutorial's save wrote the value put right";
    EXPECT_EQ(Saved("LastEventsUnlocked"), c.Taken) << "the other mode's too";
    Frames(30);
    auto closed = game::PanelManager::PopPanel();
    Finish(closed);
  }
  Tap(1);
  ExpectMakeupLoads();
}

TEST_F(LevelSelectBadInputTest, ProgressInRangeIsLeftAloneAndNothingIsLogged) {
  BootLevelSelect();
  for (int stored : {1, 4, 6}) {
    XMLData::SetLastLooksUnlocked(stored);
    engine::LogCapture log;
    NewSession(GameType::Looks);
    GoToLevelSelect(GameType::Looks);
    EXPECT_EQ(XMLData::LastLooksUnlocked(), stored);
    EXPECT_FALSE(log.Contains("LastLooksUnlocked is"));
  }
}

TEST_F(LevelSelectBadInputTest, ALevelListWithAGapAndADuplicateStillOpensTheLevelSelect) {
  // Looks: level 2 twice (the first is kept), level 3 left out.
  std::string list = levelselect::FullLevelList();
  const std::string third = R"(    <Level level="3" title="Looks\n3" description="About Looks 3." on="Level Looks 3 On" off="Level Looks 3 Off"/>
)";
  ASSERT_NE(list.find(third), std::string::npos);
  list.replace(list.find(third), third.size(),
               R"(    <Level level="2" title="Second\ntwo" description="Again." on="Level Looks 1 On" off="Level Looks 1 Off"/>
)");
  // Capturing starts before the boot because the list's problems are logged once, on its first
  // use.
  engine::LogCapture log;
  BootLevelSelect(list);
  XMLData::SetLastLooksUnlocked(3);
  NewSession(GameType::Looks);
  GoToLevelSelect(GameType::Looks);
  EXPECT_TRUE(log.Contains("level 2 of Looks is listed twice: the entry of line 4 is kept"));
  EXPECT_TRUE(log.Contains("level 3 of Looks is missing"));
  EXPECT_TRUE(log.Contains("Level 3 of Looks is not in the level list: LS Looks/Scroll/Content/Page 2/Level 3 shows what it has"));
  // The list keeps the escape as written; the button shows it as a line break.
  EXPECT_EQ(Button(2)->Title(), "Looks\n2");
  EXPECT_EQ(SpriteOf(2), "Level Looks 2 On");
  EXPECT_EQ(Button(3)->Title(), "");
  EXPECT_TRUE(Button(3)->IsUnlocked()) << "playable by the progress, even without text or picture";
  EXPECT_EQ(SpriteOf(4), "Level Looks 4 Off") << "the levels after the gap are whole";
  Tap(3);
  EXPECT_EQ(game::GameManager::Session->Level, 3);
  // Title and description are both empty here, so nothing but the hint's two line breaks is left.
  EXPECT_EQ(game::GameManager::Session->Hint, "\n\n");
  ExpectMakeupLoads();
}

TEST_F(LevelSelectBadInputTest, ALevelButtonNamingAMissingSpriteKeepsItsImageAndStillPlays) {
  std::string list = levelselect::FullLevelList();
  const std::string on = "on=\"Level Looks 1 On\"";
  // Replaces the first match, level 1 of Looks. If the text were gone, find() would give npos and
  // replace() would throw, so the test can't go on with an unchanged list.
  list.replace(list.find(on), on.size(), "on=\"Nowhere\"");
  engine::LogCapture log;
  BootLevelSelect(list);
  NewSession(GameType::Looks);
  GoToLevelSelect(GameType::Looks);
  EXPECT_TRUE(log.Contains("Nowhere not found in atlas Runtime for LS Looks/Scroll/Content/Page 1/Level 1/Picture"));
  EXPECT_EQ(SpriteOf(1), "");
  EXPECT_TRUE(Button(1)->IsUnlocked());
  EXPECT_TRUE(ButtonObject(1)->Find("Play")->ActiveSelf());
  EXPECT_EQ(SpriteOf(2), "Level Looks 2 Off");
  Tap(1);
  ExpectMakeupLoads();
}

TEST_F(LevelSelectBadInputTest, WithoutALevelListTheButtonsShowWhatTheyHaveAndLevelOnePlays) {
  withLevelList = false;
  engine::LogCapture log;
  BootLevelSelect();
  NewSession(GameType::Looks);
  GoToLevelSelect(GameType::Looks);
  EXPECT_EQ(log.Count("No level list: "), 1) << "said once, not per button";
  EXPECT_EQ(log.Count("is not in the level list"), 6) << "each button says what it lacks";
  // The unlock comes from the saved progress and not from the list, so level 1 is open without an
  // entry.
  EXPECT_TRUE(Button(1)->IsUnlocked());
  Tap(1);
  ExpectMakeupLoads();
}

}  // namespace
