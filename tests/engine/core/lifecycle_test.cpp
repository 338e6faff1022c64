#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes every lifecycle call, tagged with its object's name, to the journal.
class Recorder : public Component {
 public:
  std::string tag;
  void Visit(FieldVisitor& _v) override { _v.Field("tag", tag); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (updates++ == 0) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* _what) { Journal().push_back(Name() + (tag.empty() ? "" : "#" + tag) + "." + _what); }
  int updates = 0;
};

class LifecycleTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ComponentRegistry::Register<Recorder>("Recorder");
    Journal().clear();
  }
};

TEST_F(LifecycleTest, SceneLoadAndUnloadNotifyInDocumentedOrder) {
  AddScene("Level", R"(<Scene>
    <Object name="A"><Recorder/><Recorder tag="2"/>
      <Object name="B"><Recorder/></Object>
      <Object name="Hidden" active="false"><Recorder/></Object>
    </Object>
  </Scene>)");
  auto op = SceneManager::LoadSceneAsync("Level");
  EXPECT_FALSE(op->IsDone) << "loads happen in the frame loop, not in the call";
  Frames(1);
  ASSERT_TRUE(op->IsDone);
  ASSERT_FALSE(op->Failed) << op->Error;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A#2.Awake", "A#2.OnEnable", "B.Awake",
                                                 "B.OnEnable", "A.Start", "A#2.Start", "B.Start", "A.Update",
                                                 "A#2.Update", "B.Update"}));
  Journal().clear();
  auto un = SceneManager::UnloadSceneAsync(op->Result);
  Frames(1);
  ASSERT_TRUE(un->IsDone);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnDisable", "A#2.OnDisable", "B.OnDisable", "A.OnDestroy",
                                                 "A#2.OnDestroy", "B.OnDestroy"}))
      << "the never-activated object is neither disabled nor destroyed-notified";
  EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationAndStartsNextFrame) {
  GameObject* o = GameObject::Create("Late");
  o->SetActive(false);
  o->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(Journal().empty());
  o->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Journal().back(), "Late.Update");
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update",
                                                 "Late.OnDisable", "Late.OnEnable"}));
}

TEST_F(LifecycleTest, HandlesGoNoneOnDestruction) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  auto* rec = child->AddComponent<Recorder>();
  Ref<GameObject> hp(parent), hc(child);
  Ref<Recorder> hr(rec);

  GameObject::Destroy(parent);
  EXPECT_TRUE(hp && hc && hr) << "deferred destruction keeps objects until the end of the frame";
  Frames(1);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc) << "children go with their parent";
  EXPECT_FALSE(hr);

  GameObject* now = GameObject::Create("Now");
  Ref<GameObject> hn(now);
  GameObject::DestroyImmediate(now);
  EXPECT_FALSE(hn);
  // A new object that reuses the slot is not reachable through the old handle.
  GameObject* reuse = GameObject::Create("Reuse");
  EXPECT_FALSE(hn);
  EXPECT_TRUE(Ref<GameObject>(reuse));
}

TEST_F(LifecycleTest, DestroyListenersHearEveryObjectOfTheSubtree) {
  std::vector<uint64_t> heard;
  int id = ComponentSystem::AddDestroyListener([&](uint64_t _k) { heard.push_back(_k); });
  GameObject* p = GameObject::Create("P");
  GameObject* c = GameObject::Create("C", p);
  uint64_t pk = p->Key(), ck = c->Key();
  GameObject::DestroyImmediate(p);
  ComponentSystem::RemoveDestroyListener(id);
  EXPECT_NE(std::find(heard.begin(), heard.end(), pk), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), ck), heard.end());
}

TEST_F(LifecycleTest, ComponentsMayDestroyAndCreateDuringUpdate) {
  struct Spawner : Component {
    int frames = 0;
    void Update() override {
      if (++frames == 1) {
        GameObject::Create("Spawned")->AddComponent<Recorder>();
        GameObject::Destroy(Owner());
      }
    }
  };
  GameObject::Create("S")->AddComponent<Spawner>();
  Frames(3);
  EXPECT_EQ(SceneManager::Find("S"), nullptr);
  EXPECT_NE(SceneManager::Find("Spawned"), nullptr);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Spawned.Awake", "Spawned.OnEnable", "Spawned.Start", "Spawned.Update"}));
}

TEST_F(LifecycleTest, ActiveSceneReceivesNewRootsAndObjectsMoveBetweenScenes) {
  AddScene("Game", "<Scene/>");
  auto op = SceneManager::LoadSceneAsync("Game");
  Frames(1);
  Scene* game = op->Result;
  SceneManager::SetActiveScene(game);
  GameObject* o = GameObject::Create("Made");
  EXPECT_EQ(o->GetScene(), game);
  SceneManager::MoveGameObjectToScene(o, SceneManager::MainScene());
  Ref<GameObject> h(o);
  SceneManager::UnloadSceneAsync(game);
  Frames(1);
  EXPECT_TRUE(h) << "moved to the main scene, it survives the unload";
  EXPECT_EQ(SceneManager::ActiveScene(), SceneManager::MainScene());
}

TEST_F(LifecycleTest, UnknownSceneFailsTheLoad) {
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  Frames(1);
  EXPECT_TRUE(op->IsDone);
  EXPECT_TRUE(op->Failed);
  EXPECT_NE(op->Error.find("Nowhere"), std::string::npos);
}

}  // namespace
