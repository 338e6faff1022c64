/*
 * Checks which changes to a saved layer raise an event, what counts as a default layer, and that a
 * reset is silent, each test on its own Session.
 */
#include "game/core/Session.h"

#include <gtest/gtest.h>

using game::Session;

TEST(Session, SavedLayerEventsFollowThePreviousValueRule) {
  Session s;
  std::vector<std::pair<std::string, int>> raised;
  s.OnSavedLayerChanged.Subscribe([&](const std::string& _n, int _v) { raised.emplace_back(_n, _v); });
  struct Step {
    const char* Name;
    int Value;
    bool Raises;
  } steps[] = {
      {"Rochie", 0, true},    // a new name's previous value is -1, not the 0 GetSavedLayer reports
      {"Fusta", -1, false},   // -1 for a new name is no change
      {"Rochie", 0, false},   // same value again
      {"Rochie", 3, true},
      {"Fusta", 2, true},
  };
  size_t expected = 0;
  for (const Step& st : steps) {
    s.SetSavedLayer(st.Name, st.Value);
    expected += st.Raises;
    ASSERT_EQ(raised.size(), expected) << st.Name << "=" << st.Value;
    // The value is stored even when no event is raised: after the second step Fusta reads -1,
    // whereas a name never set reads 0.
    EXPECT_EQ(s.GetSavedLayer(st.Name), st.Value);
  }
  EXPECT_EQ(raised.back(), std::make_pair(std::string("Fusta"), 2));
  EXPECT_EQ(s.GetSavedLayer("Never"), 0);
}

TEST(Session, DefaultChecksAndResetRaiseNothing) {
  Session s;
  EXPECT_TRUE(s.LayersAreDefault({}));
  EXPECT_TRUE(s.LayersAreDefault({"A", "B"}));
  EXPECT_TRUE(s.AllSavedLayersAreDefault());
  s.SetSavedLayer("A", 0);
  s.SetSavedLayer("B", 4);
  // A is saved as 0 and C was never saved; both count as default.
  EXPECT_TRUE(s.LayersAreDefault({"A", "C"}));
  EXPECT_FALSE(s.LayersAreDefault({"A", "B"}));
  EXPECT_FALSE(s.AllSavedLayersAreDefault());
  int raised = 0;
  // Subscribing after the two sets leaves the counter to the reset alone, which takes B from 4 to
  // 0.
  s.OnSavedLayerChanged.Subscribe([&](const std::string&, int) { ++raised; });
  s.ResetAllSavedLayers();
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(s.AllSavedLayersAreDefault());
  EXPECT_EQ(s.GetSavedLayer("B"), 0);
}
