#include "game/assets/PrefabManager.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"

using engine::GameObject;

namespace {

class PrefabManagerTest : public GameFixture {
 protected:
  // Adds the manager and runs the awake work it registers, as the first scene change does.
  engine::Task<> RunLoad() {
    GameObject::Create("Managers")->AddComponent<game::PrefabManager>();
    EXPECT_EQ(game::GameScene::OnAwakePoint().size(), 1u);
    return game::GameScene::OnAwakePoint()[0]();
  }
};

TEST_F(PrefabManagerTest, LoadsLabelledTemplatesAsAwakeWork) {
  Write("Loading.xml", "<Template><Object name=\"Loading\"/></Template>");
  AddAsset("Loading", "Template", "Loading.xml", "Prefab");
  AddAsset("Player", "Template", "Player.xml");
  Start();
  engine::LogCapture log;
  GameObject::Create("Managers")->AddComponent<game::PrefabManager>();
  EXPECT_EQ(game::PrefabManager::GetPrefab("Loading"), nullptr) << "nothing before the awake point";
  ASSERT_EQ(game::GameScene::OnAwakePoint().size(), 1u);
  auto work = game::GameScene::OnAwakePoint()[0]();
  Finish(work);
  EXPECT_NE(game::PrefabManager::GetPrefab("Loading"), nullptr);
  EXPECT_EQ(game::PrefabManager::GetPrefab("Player"), nullptr) << "unlabelled templates are not prefabs";
  EXPECT_TRUE(log.Contains("Done loading 1 prefabs in"));
}

// A template that cannot be loaded at run time (changed or unreadable since start-up) costs that panel
// only: the load completes, so the first scene change goes on, and the other templates are there.
TEST_F(PrefabManagerTest, AnUnloadableTemplateIsLoggedAndTheOthersStillLoad) {
  Write("Pause.xml", "<Template><Object name=\"Pause\"></Template>");  // not well-formed
  Write("Message.xml", "<Template><Object name=\"Message\"/></Template>");
  AddAsset("Pause", "Template", "Pause.xml", "Prefab");
  AddAsset("Gone", "Template", "Gone.xml", "Prefab");  // no file
  AddAsset("Message", "Template", "Message.xml", "Prefab");
  Start();
  engine::LogCapture log;
  auto work = RunLoad();
  Finish(work);
  EXPECT_FALSE(work.IsFailed());
  EXPECT_NE(game::PrefabManager::GetPrefab("Message"), nullptr);
  EXPECT_EQ(game::PrefabManager::GetPrefab("Pause"), nullptr);
  EXPECT_TRUE(log.Contains("Prefab Pause cannot be loaded: ")) << "names the template";
  EXPECT_TRUE(log.Contains("Pause.xml:1")) << "and the file and line";
  EXPECT_TRUE(log.Contains("Prefab Gone cannot be loaded: "));
  EXPECT_TRUE(log.Contains("Done loading 1 prefabs in"));
}

// The manager dies while a template loads: the load ends quietly, as a finished one.
TEST_F(PrefabManagerTest, ManagerDestroyedDuringTheLoadEndsItQuietly) {
  Write("Message.xml", "<Template><Object name=\"Message\"/></Template>");
  AddAsset("Message", "Template", "Message.xml", "Prefab");
  Start();
  auto work = RunLoad();
  ASSERT_FALSE(work.IsDone()) << "templates are read on a worker";
  GameObject::DestroyImmediate(game::PrefabManager::Instance()->Owner());
  Finish(work);
  EXPECT_FALSE(work.IsFailed());
  EXPECT_EQ(game::PrefabManager::GetPrefab("Message"), nullptr);
}

}  // namespace
