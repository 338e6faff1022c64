/*
 * Checks that a second Singleton component removes its own object, and that a persistent one moves
 * to the main scene and so outlives the scene it was created in.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "../../engine/core/CoreFixture.h"
#include "engine/core/Scene.h"

namespace {
using engine::GameObject;

class Manager : public game::Singleton<Manager> {};

class SingletonTest : public CoreFixture {};

TEST_F(SingletonTest, SecondInstanceDestroysItsOwnObject) {
  GameObject* first = GameObject::Create("First");
  auto* a = first->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), a);
  GameObject* second = GameObject::Create("Second");
  engine::Ref<GameObject> secondRef(second);
  second->AddComponent<Manager>();
  Frames(1);
  EXPECT_FALSE(secondRef) << "the duplicate's whole object goes";
  EXPECT_EQ(Manager::Instance(), a) << "the first instance stays";
  GameObject::DestroyImmediate(first);
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, PersistentInstanceMovesToTheMainScene) {
  AddScene("Level", "<Scene/>");
  auto op = engine::SceneManager::LoadSceneAsync("Level");
  Frames(1);
  // New objects go to the active scene, so Holder starts in Level and has somewhere to move from.
  engine::SceneManager::SetActiveScene(op->Result);
  GameObject* holder = GameObject::Create("Holder");
  auto* m = new Manager();
  // The flag is set before the component is attached, because the move is expected during
  // attachment: the scene is checked with no frame in between.
  m->persistent = true;
  holder->AddComponentRaw(std::unique_ptr<engine::Component>(m));
  EXPECT_EQ(holder->GetScene(), engine::SceneManager::MainScene());
  engine::SceneManager::UnloadSceneAsync(op->Result);
  Frames(1);
  EXPECT_EQ(Manager::Instance(), m);
  GameObject::DestroyImmediate(holder);
}

}  // namespace
