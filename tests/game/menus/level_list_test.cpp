/*
 * Feeds level lists to LevelList and checks which levels it keeps and which problems it reports.
 * LevelList::Parse() is tested on plain text, with Wrap() and Level() laying out the XML line by
 * line so that the line numbers in the messages can be worked out. LevelList::Game() needs the
 * asset system, so its tests use GameFixture; there the point is that repeated calls log a problem
 * once.
 */
#include "game/menus/LevelList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../GameFixture.h"
#include "engine/core/Log.h"

using game::GameType;
using game::LevelList;

namespace {

std::string Wrap(const std::string& _modes) { return "<Levels>\n" + _modes + "</Levels>\n"; }
// Ends in a line break, so one call is one line of the file. Title, description, on and off are
// filled in so that no missing value is reported.
std::string Level(int _n, const std::string& _extra = "") {
  return "<Level level=\"" + std::to_string(_n) + "\" title=\"T" + std::to_string(_n) + "\" description=\"D\" on=\"On " +
         std::to_string(_n) + "\" off=\"Off\"" + _extra + "/>\n";
}

TEST(LevelListTest, TheShippedListHoldsSixLevelsOfEachModeAndNoProblem) {
  std::ifstream in(std::string(DAZZLE_SOURCE_DIR) + "/content/levels/levels.xml");
  // Reads the file from the source tree. If it can't be opened the text is empty, which Parse()
  // reports as a problem, so the test fails rather than passing on nothing.
  std::stringstream text;
  text << in.rdbuf();
  LevelList list = LevelList::Parse(text.str(), "levels.xml");
  // front() is evaluated just when the check fails, and then the list has an entry.
  EXPECT_TRUE(list.Problems.empty()) << list.Problems.front();
  for (GameType t : {GameType::Looks, GameType::Events}) {
    EXPECT_EQ(list.LastLevel(t), 6);
    for (int l = 1; l <= 6; ++l) {
      const game::LevelEntry* e = list.Find(t, l);
      ASSERT_NE(e, nullptr) << l;
      // Looks for a backslash and an n, two characters, and not for a line break.
      EXPECT_NE(e->Title.find("\\n"), std::string::npos) << "the escape is left for the button";
      EXPECT_FALSE(e->Description.empty());
      EXPECT_EQ(e->On, "Level " + std::string(game::ToString(t)) + " " + std::to_string(l) + " On");
      EXPECT_EQ(e->Off, "Level " + std::string(game::ToString(t)) + " " + std::to_string(l) + " Off");
    }
  }
}

// Each faulty list: what is kept (mode:level=title ...) and the problems reported, in order.
TEST(LevelListTest, AFaultyListKeepsWhatCanBeUsedAndNamesEveryProblemWithItsLine) {
  struct Case {
    const char* Name;
    std::string Xml;
    std::string Kept;
    std::vector<std::string> Problems;
  };
  const std::vector<Case> cases = {
      {"a gap", Wrap("<Mode type=\"Looks\">\n" + Level(1) + Level(2) + Level(4) + "</Mode>\n"), "Looks:1=T1 Looks:2=T2 Looks:4=T4",
       {"f.xml: level 3 of Looks is missing"}},
      {"a wider gap", Wrap("<Mode type=\"Events\">\n" + Level(1) + Level(5) + "</Mode>\n"), "Events:1=T1 Events:5=T5",
       {"f.xml: levels 2 to 4 of Events are missing"}},
      {"no level 1", Wrap("<Mode type=\"Looks\">\n" + Level(2) + "</Mode>\n"), "Looks:2=T2", {"f.xml: level 1 of Looks is missing"}},
      {"a duplicate", Wrap("<Mode type=\"Looks\">\n" + Level(1) + Level(2) + Level(2, " extra=\"x\"") + "</Mode>\n"),
       "Looks:1=T1 Looks:2=T2", {"f.xml:5: level 2 of Looks is listed twice: the entry of line 4 is kept"}},
      {"a mode twice",
       Wrap("<Mode type=\"Looks\">\n" + Level(1) + "</Mode>\n<Mode type=\"Looks\">\n" + Level(1) + Level(2) + "</Mode>\n"),
       "Looks:1=T1 Looks:2=T2",
       {"f.xml:5: mode Looks is listed twice", "f.xml:6: level 1 of Looks is listed twice: the entry of line 3 is kept"}},
      {"bad numbers",
       Wrap("<Mode type=\"Looks\">\n<Level level=\"2x\"/>\n<Level level=\"0\"/>\n<Level level=\"-1\"/>\n<Level/>\n<Level level=\"1000\"/>\n" +
            Level(1) + "</Mode>\n"),
       "Looks:1=T1",
       {"f.xml:3: level \"2x\" is not a level number from 1 to 999: skipped",
        "f.xml:4: level \"0\" is not a level number from 1 to 999: skipped",
        "f.xml:5: level \"-1\" is not a level number from 1 to 999: skipped",
        "f.xml:6: level \"\" is not a level number from 1 to 999: skipped",
        "f.xml:7: level \"1000\" is not a level number from 1 to 999: skipped"}},
      {"unknown elements", Wrap("<Mode type=\"Party\">\n" + Level(1) + "</Mode>\n<Mode type=\"Looks\">\n<Stage/>\n" + Level(1) + "</Mode>\n<Other/>\n"),
       "Looks:1=T1",
       {"f.xml:2: expected <Mode type=\"Looks\"> or <Mode type=\"Events\">: skipped", "f.xml:6: expected <Level>, found <Stage>: skipped",
        "f.xml:9: expected <Mode type=\"Looks\"> or <Mode type=\"Events\">: skipped"}},
      {"missing values", Wrap("<Mode type=\"Events\">\n<Level level=\"1\" title=\"Only\"/>\n<Level level=\"2\" on=\"A\" off=\"B\" title=\"x\"/>\n</Mode>\n"),
       "Events:1=Only Events:2=x",
       {"f.xml:3: level 1 of Events lacks a description, an on picture and an off picture", "f.xml:4: level 2 of Events lacks a description"}},
      {"the wrong root", "<Level level=\"1\"/>", "", {"f.xml:1: expected <Levels>, found <Level>: no levels read"}},
      {"not XML", "<Levels><Mode type=\"Looks\">", "", {"f.xml:1: Start-end tags mismatch: no levels read"}},
      {"empty", "", "", {"f.xml:1: No document element found: no levels read"}},
      {"no levels at all", "<Levels/>", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LevelList list = LevelList::Parse(c.Xml, "f.xml");
    std::string kept;
    // Joined in list order, so a wrong order fails as well as a wrong set.
    for (const game::LevelEntry& e : list.Levels)
      kept += (kept.empty() ? "" : " ") + std::string(game::ToString(e.Type)) + ":" + std::to_string(e.Level) + "=" + e.Title;
    EXPECT_EQ(kept, c.Kept);
    EXPECT_EQ(list.Problems, c.Problems);
  }
}

class LevelListGameTest : public GameFixture {};

TEST_F(LevelListGameTest, TheGamesListIsReadOnceAndItsProblemsLoggedOnce) {
  Write("levels.xml", Wrap("<Mode type=\"Looks\">\n" + Level(1) + Level(3) + "</Mode>\n"));
  AddAsset("Levels", "Text", "levels.xml");
  Start();
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    const LevelList& list = LevelList::Game();
    ASSERT_NE(list.Find(GameType::Looks, 3), nullptr);
    EXPECT_EQ(list.Find(GameType::Looks, 3)->Title, "T3");
    // 0 stands for a mode with no levels.
    EXPECT_EQ(list.LastLevel(GameType::Events), 0);
  }
  EXPECT_EQ(log.Count("level 2 of Looks is missing"), 1);
}

TEST_F(LevelListGameTest, WithoutTheAssetTheListIsEmptyAndThatIsLoggedOnce) {
  // No Levels asset has been added, so Game() has nothing to read.
  Start();
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(LevelList::Game().Levels.empty());
  EXPECT_EQ(log.Count("No level list: "), 1);
}

}  // namespace
