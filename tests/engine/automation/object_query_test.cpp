/*
 * Looks up game objects by slash-separated path over two scenes, covering match order, anchoring,
 * inactive or dying objects and malformed queries. Results are compared as "Scene:Path" text, so
 * one list shows which objects matched, where they live and in which order.
 */
#include "engine/automation/ObjectQuery.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

class ObjectQueryTest : public CoreFixture {
 protected:
  std::vector<std::string> Paths(const std::string& _query, bool _inactive = false) {
    std::vector<std::string> out;
    for (GameObject* o : ObjectQuery::FindAll(_query, _inactive)) out.push_back(o->GetScene()->Name() + ":" + o->Path());
    return out;
  }
};

using Found = std::vector<std::string>;

TEST_F(ObjectQueryTest, PathsNameTheLastElementsAndMatchInHierarchyOrder) {
  AddScene("Level", R"(<Scene>
    <Object name="Canvas">
      <Object name="Picker"><Object name="Item 1"/><Object name="Item 3"/></Object>
      <Object name="Next"/>
    </Object>
  </Scene>)");
  SceneManager::LoadSceneAsync("Level");
  Frames(1);
  // The main scene (where panels live) comes first, whenever its objects were made.
  GameObject* panels = GameObject::CreateInScene("Panels", SceneManager::MainScene());
  // A child joins its parent's scene, so these land in the main scene although Level is loaded as
  // well.
  GameObject* album = GameObject::Create("Album", panels);
  GameObject::Create("Item 3", album);
  GameObject::Create("Next", GameObject::Create("Canvas", panels));

  EXPECT_EQ(Paths("Item 3"), (Found{"Main:Panels/Album/Item 3", "Level:Canvas/Picker/Item 3"}));
  EXPECT_EQ(Paths("Picker/Item 3"), (Found{"Level:Canvas/Picker/Item 3"}));
  // Two elements match the end of a path at any depth, so the Canvas under Panels counts as much
  // as the one at Level's root.
  EXPECT_EQ(Paths("Canvas/Next"), (Found{"Main:Panels/Canvas/Next", "Level:Canvas/Next"}));
  EXPECT_EQ(Paths("/Canvas/Next"), (Found{"Level:Canvas/Next"})) << "a leading slash starts at a root";
  EXPECT_EQ(Paths("Item"), Found{}) << "names match whole";
  // With a match in both scenes, Find gives the first in the same order.
  EXPECT_EQ(ObjectQuery::Find("Next")->GetScene(), SceneManager::MainScene());
}

TEST_F(ObjectQueryTest, InactiveAndDyingObjectsDoNotMatchUnlessAskedFor) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* ok = GameObject::Create("OK", panel);
  GameObject* gone = GameObject::Create("Gone", panel);
  panel->SetActive(false);
  EXPECT_EQ(Paths("OK"), Found{}) << "under an inactive parent";
  EXPECT_EQ(Paths("OK", true), (Found{"Main:Panel/OK"}));
  panel->SetActive(true);
  EXPECT_EQ(ObjectQuery::Find("Panel/OK"), ok);
  GameObject::Destroy(gone);
  // No frame has run since Destroy, so the object still exists; the query must skip it already.
  EXPECT_EQ(ObjectQuery::Find("Gone"), nullptr) << "destroyed at the end of the frame, gone already";
}

TEST_F(ObjectQueryTest, MalformedPathsMatchNothingAndSayWhy) {
  GameObject::Create("A");
  std::vector<std::string> parts;
  bool anchored;
  std::string error;
  // Empty, a lone slash, an empty middle element and a trailing slash: each leaves an element
  // without a name.
  for (const char* bad : {"", "/", "A//B", "A/"}) {
    EXPECT_FALSE(ObjectQuery::Parse(bad, parts, anchored, error)) << bad;
    // Object A exists and inactive ones are allowed, so a lenient reading of "A/" would find
    // something.
    EXPECT_TRUE(ObjectQuery::FindAll(bad, true).empty()) << bad;
  }
  // The leading slash only sets the anchor and is no part of the list; spaces inside a name are
  // kept.
  ASSERT_TRUE(ObjectQuery::Parse("/A/B c", parts, anchored, error));
  EXPECT_TRUE(anchored);
  EXPECT_EQ(parts, (std::vector<std::string>{"A", "B c"}));
}

}  // namespace
