/*
 * Checks which mode's table decides whether an item is see-through and at what opacity. The
 * fixture builds the tables before each test and clears them afterwards, because the manager keeps
 * them in static state that would carry over into the next test.
 */
#include "game/data/TransparencyManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace game;

namespace {

class TransparencyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "Events" answers for its mode at levels 1 and 3 alike, while "Looks 1" answers for level 1
    // of Looks.
    std::vector<TableText> tables = {{"Events", "Jacheta, 2, 5 0.3"}, {"Looks 1", "Jacheta, 4 0.8"}};
    ASSERT_TRUE(TransparencyManager::Build(tables));
  }
  void TearDown() override { TransparencyManager::Clear(); }
};

}  // namespace

TEST_F(TransparencyManagerTest, OpacityComesFromTheModesTable) {
  struct Case {
    GameType Type;
    int Level;
    const char* Category;
    int Index;
    bool Faded;
    float Value;
  } cases[] = {
      {GameType::Events, 3, "Jacheta", 2, true, 0.5f},  {GameType::Events, 1, "Jacheta", 5, true, 0.3f},
      {GameType::Events, 1, "Jacheta", 4, false, 0.5f}, {GameType::Looks, 1, "Jacheta", 4, true, 0.8f},
      {GameType::Looks, 1, "Jacheta", 2, false, 0.5f},  {GameType::Looks, 1, "Rochie", 4, false, 0.5f},
  };
  for (auto& c : cases) {
    // Starting at -1 shows that a miss writes the output too: it becomes 0.5.
    float value = -1;
    EXPECT_EQ(TransparencyManager::IsTransparent(c.Type, c.Level, c.Category, c.Index, value), c.Faded);
    EXPECT_EQ(value, c.Value);
  }
}

TEST_F(TransparencyManagerTest, AnIndexBeyondTheTablesIsLogged) {
  engine::Log::SetTerminalEnabled(false);
  engine::LogCapture log;
  float value = -1;
  EXPECT_FALSE(TransparencyManager::IsTransparent(GameType::Looks, 2, "Jacheta", 4, value));
  EXPECT_EQ(value, 0.5f);
  EXPECT_TRUE(log.Contains("Transparency table 2 does not exist"));
  engine::Log::SetTerminalEnabled(true);
}
