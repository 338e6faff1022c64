/*
 * Creates the lock and transparency managers from a scene document and checks that their tables
 * are loaded as the scene is built. Table files are written and given addresses first, then Start
 * runs, and the scene's references name those addresses. Lookups go through static methods, so no
 * component has to be found, and the tear-down clears the tables that the managers hold
 * statically.
 */
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "game/GameApp.h"
#include "game/data/DataSettings.h"
#include "game/data/XMLData.h"
#include "game/data/LockManager.h"
#include "game/data/TransparencyManager.h"

namespace {

class LockManagerComponentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game::GameApp::RegisterAllComponents();
    std::filesystem::create_directories(dir / "data");
    game::DataSettings::SetDataFolder(dir / "data");
    // Drops any record loaded from another folder, since a stored unlock would make a priced item
    // free.
    game::XMLData::Unload();
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    game::LockManager::Clear();
    game::TransparencyManager::Clear();
    game::XMLData::Unload();
    GameFixture::TearDown();
  }
  void Build(const std::string& _xml) {
    // The parse result is used unchecked, so the XML must be well formed. An error thrown while
    // the components are created reaches the caller.
    engine::SceneDocument::Parse(_xml, "main.xml")->InstantiateInto(engine::SceneManager::MainScene());
  }
};

TEST_F(LockManagerComponentTest, TablesAreReadAtCreationAndAMalformedOneStopsTheStartUp) {
  Write("lock0.txt", "Rochie, 100 3 4, ad 7\n");
  Write("lock1.txt", "Rochie, 100 3\nFusta, lots 2\n");
  Write("fade0.txt", "Jacheta, 2, 5 0.3\n");
  AddAsset("Lock Table 0", "Text", "lock0.txt");
  AddAsset("Lock Table 1", "Text", "lock1.txt");
  AddAsset("Transparency Table 0", "Text", "fade0.txt");
  Start();
  Build(R"(<Scene><Object name="M"><LockManager><lockData><Ref address="Lock Table 0"/></lockData></LockManager>
      <TransparencyManager><transparencyData><Ref address="Transparency Table 0"/></transparencyData></TransparencyManager></Object></Scene>)");
  game::LockType lock;
  int cost = 0;
  EXPECT_TRUE(game::LockManager::IsLocked(game::GameType::Events, game::GameSceneType::Dressup, 1, "Rochie", 3, lock, cost));
  EXPECT_EQ(cost, 100);
  float alpha = 0;
  EXPECT_TRUE(game::TransparencyManager::IsTransparent(game::GameType::Events, 1, "Jacheta", 5, alpha));
  EXPECT_FLOAT_EQ(alpha, 0.3f);
  // Starts the second build from a fresh scene, without the managers of the first.
  engine::SceneManager::Shutdown();
  engine::SceneManager::Init();
  try {
    // The good table comes first, so the message has to single out the second one.
    Build(R"(<Scene><Object name="M"><LockManager><lockData><Ref address="Lock Table 0"/><Ref address="Lock Table 1"/></lockData></LockManager></Object></Scene>)");
    ADD_FAILURE() << "a malformed table must stop the start-up";
  } catch (const engine::ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("Lock Table 1"), std::string::npos) << what;
    EXPECT_NE(what.find("line 2"), std::string::npos) << what;
  }
}

}  // namespace
