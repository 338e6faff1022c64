/*
 * Drives game objects through creation, activation, scene loading, failure and destruction, and
 * checks which lifecycle calls they get and in what order. Recorder components write their calls
 * to one journal shared by the tests, which compare it with exact lists; Faulty throws from a
 * chosen call and Hooked runs given code inside one, to provoke errors and re-entrant destruction.
 * Frames moves the engine on: loads, Start, updates and deferred destruction show only after it,
 * while activation and DestroyImmediate act within the call. Raw object pointers dangle after a
 * destruction, so the checks then go through Ref handles, keys or counters kept outside.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"

#include <functional>
#include <memory>
#include <stdexcept>

using namespace engine;

namespace {

// A function-local static is built on first use and lives until the program ends, so entries
// outlast the objects that wrote them and can be read after a destruction.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes every lifecycle call, tagged with its object's name, to the journal.
class Recorder : public Component {
 public:
  std::string tag;
  // Makes the tag an attribute that scene XML can set, which is how the second recorder on object
  // A gets its "2".
  void Visit(FieldVisitor& _v) override { _v.Field("tag", tag); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Only the first update is noted, so the expected lists do not depend on how many frames a
    // test runs.
    if (updates++ == 0) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Without a tag the entry reads "A.Awake"; with tag "2" it reads "A#2.Awake", which keeps two
  // recorders on one object apart.
  void Note(const char* _what) { Journal().push_back(Name() + (tag.empty() ? "" : "#" + tag) + "." + _what); }
  int updates = 0;
};

class LifecycleTest : public CoreFixture {
 protected:
  // Recorder must be registered before a test loads XML that names it. The journal is cleared
  // because it still holds what an earlier test wrote.
  void SetUp() override {
    CoreFixture::SetUp();
    ComponentRegistry::Register<Recorder>("Recorder");
    Journal().clear();
  }
};

// Awake and OnEnable come as a pair for each component, in document order with the parent before
// its child. Start and then Update follow as two separate passes over the active components.
TEST_F(LifecycleTest, SceneLoadAndUnloadNotifyInDocumentedOrder) {
  // Hidden is inactive from the beginning and must not appear in the journal at all: an object
  // that was not awakened gets no Start, OnDisable or OnDestroy either.
  AddScene("Level", R"(<Scene>
    <Object name="A"><Recorder/><Recorder tag="2"/>
      <Object name="B"><Recorder/></Object>
      <Object name="Hidden" active="false"><Recorder/></Object>
    </Object>
  </Scene>)");
  auto op = SceneManager::LoadSceneAsync("Level");
  EXPECT_FALSE(op->IsDone) << "loads happen in the frame loop, not in the call";
  // One frame both carries out the load and runs Start and Update on the new objects, so all
  // twelve entries are present after it.
  Frames(1);
  ASSERT_TRUE(op->IsDone);
  ASSERT_FALSE(op->Failed) << op->Error;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A#2.Awake", "A#2.OnEnable", "B.Awake",
                                                 "B.OnEnable", "A.Start", "A#2.Start", "B.Start", "A.Update",
                                                 "A#2.Update", "B.Update"}));
  // Emptied so that the next comparison sees only what the unload adds.
  Journal().clear();
  auto un = SceneManager::UnloadSceneAsync(op->Result);
  Frames(1);
  ASSERT_TRUE(un->IsDone);
  // All three OnDisable calls come before the first OnDestroy, so while one component is being
  // destroyed the others have already been disabled.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnDisable", "A#2.OnDisable", "B.OnDisable", "A.OnDestroy",
                                                 "A#2.OnDestroy", "B.OnDestroy"}))
      << "the never-activated object is neither disabled nor destroyed-notified";
  EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationAndStartsNextFrame) {
  GameObject* o = GameObject::Create("Late");
  // Deactivated before the recorder is added; on an active object the add itself would run Awake
  // and OnEnable, and the journal would not stay empty.
  o->SetActive(false);
  o->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(Journal().empty());
  o->SetActive(true);
  // Both calls happen inside SetActive, before it returns. Start is missing here because it waits
  // for the next frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Journal().back(), "Late.Update");
  o->SetActive(false);
  o->SetActive(true);
  // Switching off and on again adds OnDisable and OnEnable at once, and no second Awake.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update",
                                                 "Late.OnDisable", "Late.OnEnable"}));
}

TEST_F(LifecycleTest, HandlesGoNoneOnDestruction) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  auto* rec = child->AddComponent<Recorder>();
  // The handles are taken while all three are alive. Later they must read as none by themselves,
  // since parent, child and rec then point to freed objects.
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
  // Unlike Destroy above, this needs no frame: the handle is empty as soon as the call returns.
  GameObject::DestroyImmediate(now);
  EXPECT_FALSE(hn);
  // A new object that reuses the slot is not reachable through the old handle.
  GameObject* reuse = GameObject::Create("Reuse");
  EXPECT_FALSE(hn);
  EXPECT_TRUE(Ref<GameObject>(reuse));
}

TEST_F(LifecycleTest, DestroyListenersHearEveryObjectOfTheSubtree) {
  std::vector<uint64_t> heard;
  // The listener holds heard by reference, so it has to be removed before the vector goes out of
  // scope; a later destruction would otherwise write to a dead vector. The id returned here is
  // what removes it.
  int id = ComponentSystem::AddDestroyListener([&](uint64_t _k) { heard.push_back(_k); });
  GameObject* p = GameObject::Create("P");
  GameObject* c = GameObject::Create("C", p);
  // Keys are read beforehand because p and c may not be used after the destruction.
  uint64_t pk = p->Key(), ck = c->Key();
  GameObject::DestroyImmediate(p);
  ComponentSystem::RemoveDestroyListener(id);
  // Only membership is checked, so the order of the notifications and any further keys do not
  // matter.
  EXPECT_NE(std::find(heard.begin(), heard.end(), pk), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), ck), heard.end());
}

TEST_F(LifecycleTest, ComponentsMayDestroyAndCreateDuringUpdate) {
  // Adds an object and asks for the removal of its own while the frame's updates are still
  // running, so the set of components changes during the pass over it.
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
  // The spawner's object goes at the end of the first frame. The other frames leave room for the
  // spawned recorder's Start and Update, whichever frame they fall in.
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
  // From here on, an object created without a parent becomes a root of this scene instead of the
  // main one.
  SceneManager::SetActiveScene(game);
  GameObject* o = GameObject::Create("Made");
  EXPECT_EQ(o->GetScene(), game);
  SceneManager::MoveGameObjectToScene(o, SceneManager::MainScene());
  Ref<GameObject> h(o);
  // The unloaded scene is also the active one, so the main scene has to take over that role, as
  // the last check shows.
  SceneManager::UnloadSceneAsync(game);
  Frames(1);
  EXPECT_TRUE(h) << "moved to the main scene, it survives the unload";
  EXPECT_EQ(SceneManager::ActiveScene(), SceneManager::MainScene());
}

TEST_F(LifecycleTest, UnknownSceneFailsTheLoad) {
  // The call itself reports nothing. The failure arrives in the next frame as a finished
  // operation, so IsDone alone does not mean success and Failed has to be read too.
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  Frames(1);
  EXPECT_TRUE(op->IsDone);
  EXPECT_TRUE(op->Failed);
  EXPECT_NE(op->Error.find("Nowhere"), std::string::npos);
}

// ---- failures in callbacks ----

// Throws from the one lifecycle call it is told; counts its updates.
class Faulty : public Component {
 public:
  // The argument is the name of one override below, spelled exactly the same; AddComponent passes
  // it on to this constructor.
  explicit Faulty(std::string _failIn = "") : failIn(std::move(_failIn)) {}
  int updates = 0;

 protected:
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void Update() override {
    // Counted before the possible throw, so a component that fails in its first Update ends with
    // 1, not 0.
    ++updates;
    Maybe("Update");
  }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }

 private:
  void Maybe(const std::string& _call) {
    // The tests look for this text in the log, for example "broke in Start".
    if (_call == failIn) throw std::runtime_error("broke in " + _call);
  }
  std::string failIn;
};

// A component built from XML gets no constructor argument, and Faulty has no visited field for it,
// so here the type itself fixes the failing call.
class AwakeFails : public Faulty {
 public:
  AwakeFails() : Faulty("Awake") {}
};

// Stands beside a failing component, or on another object, to show by its count that the frame
// went on.
class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

TEST_F(LifecycleTest, AFailingLifecycleCallIsLoggedWithThePathAndDisablesOnlyThatComponent) {
  for (const char* call : {"Awake", "OnEnable", "Start", "Update", "LateUpdate"}) {
    SCOPED_TRACE(call);
    // The five rounds share one SetUp, so scene and component state are renewed by hand; otherwise
    // objects of an earlier round would still be there in the next.
    SceneManager::Init();
    ComponentSystem::Reset();
    // Lives for one round only, so the count of exactly one line is not spoilt by the round
    // before.
    LogCapture log;
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* button = GameObject::Create("Button", GameObject::Create("Panel", canvas));
    Faulty* faulty = nullptr;
    Counter *sameObject = nullptr, *elsewhere = nullptr;
    // Awake and OnEnable throw inside AddComponent, the other three inside Frames. In neither
    // place may the exception reach the caller, and AddComponent must still return the component.
    EXPECT_NO_THROW({
      faulty = button->AddComponent<Faulty>(call);
      sameObject = button->AddComponent<Counter>();
      elsewhere = GameObject::Create("Other")->AddComponent<Counter>();
      Frames(2);
    });
    ASSERT_TRUE(faulty && sameObject && elsewhere);
    EXPECT_EQ(log.Count("broke in " + std::string(call)), 1) << "one line, and the component is not called again";
    EXPECT_TRUE(log.Contains(std::string(call) + " of ")) << "the line names the call";
    EXPECT_TRUE(log.Contains("on Canvas/Panel/Button failed: broke in " + std::string(call)));
    EXPECT_FALSE(faulty->Enabled());
    EXPECT_EQ(sameObject->updates, 2) << "the object's other components go on";
    EXPECT_EQ(elsewhere->updates, 2) << "the rest of the frame, and the next frame, ran";
    // The count depends on the call: a component stopped in Awake, OnEnable or Start gets no
    // update, while one that fails in Update or LateUpdate has had one.
    EXPECT_LE(faulty->updates, 1);
  }
}

TEST_F(LifecycleTest, AFailingOnDisableOrOnDestroyDoesNotStopTheDestruction) {
  for (const char* call : {"OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(call);
    LogCapture log;
    GameObject* box = GameObject::Create("Box", GameObject::Create("Panel"));
    box->AddComponent<Faulty>(call);
    Counter* elsewhere = GameObject::Create("Other")->AddComponent<Counter>();
    Ref<GameObject> handle(box);
    // Destroy only marks the object, so OnDisable and OnDestroy run, and throw, inside Frames.
    EXPECT_NO_THROW({
      GameObject::Destroy(box);
      Frames(1);
    });
    EXPECT_FALSE(handle) << "the object is gone all the same";
    EXPECT_TRUE(log.Contains(std::string(call) + " of "));
    EXPECT_TRUE(log.Contains("on Panel/Box failed: broke in " + std::string(call)));
    EXPECT_EQ(elsewhere->updates, 1);
    // One more frame shows that the failure left the system able to run: the counter goes from 1
    // to 2.
    EXPECT_NO_THROW(Frames(1));
    EXPECT_EQ(elsewhere->updates, 2);
  }
}

TEST_F(LifecycleTest, AnAwakeThatFailsWhileATemplateIsInstantiatedFailsTheCallAndLeavesNothing) {
  ComponentRegistry::Register<AwakeFails>("AwakeFails");
  // The failing component sits on the inner object, so there is an outer one, Panel, that has to
  // be cleaned away as well.
  auto doc = SceneDocument::Parse(R"(<Template><Object name="Panel"><Object name="Card"><AwakeFails/></Object></Object></Template>)",
                                  "Panel.xml");
  GameObject* parent = GameObject::Create("Panels");
  // Here the exception does reach the caller, unlike with AddComponent, where it is logged and the
  // component disabled.
  EXPECT_THROW(doc->Instantiate(parent), std::runtime_error);
  EXPECT_EQ(parent->ChildCount(), 0) << "no half-built panel is left under the parent";
}

// ---- re-entrant destruction ----

// Runs what it is given from its lifecycle calls.
class Hooked : public Component {
 public:
  // Each hook may stay unset; calling an empty std::function throws, hence the test before each
  // call.
  std::function<void()> onAwake, onDisable, onDestroy;

 protected:
  void Awake() override {
    if (onAwake) onAwake();
  }
  void OnDisable() override {
    if (onDisable) onDisable();
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

// Each case starts one operation and asks for a DestroyImmediate from inside it. The request is
// refused when that object is already being destroyed, and put off to the end of the frame
// otherwise; either way all the objects go, and each counted component hears OnDestroy once.
TEST_F(LifecycleTest, DestroyImmediateDuringADestructionOrActivationIsRefusedOrDeferredNeverUndefined) {
  struct Case {
    const char* Name;
    // Builds the objects (the first one returned is the one that must end up gone) and sets the hooks.
    std::function<std::vector<GameObject*>()> Build;
    // Starts the outer operation; it gets the objects in the order in which Build returned them.
    std::function<void(std::vector<GameObject*>&)> Trigger;
    // Whether object 0 is gone when Trigger returns: true where Trigger itself destroys it, false
    // where its destruction waits for the end of the frame.
    bool GoneAtOnce;
    const char* Log;  // what the log line says happened to the request
  };
  auto hook = [](GameObject* _o) { return _o->AddComponent<Hooked>(); };
  std::vector<Case> cases = {
      {"its own OnDestroy destroys the object",
       [&] {
         GameObject* o = GameObject::Create("Box");
         // The pointer is captured by value because the hook runs after this local variable is
         // gone.
         hook(o)->onDestroy = [o] { GameObject::DestroyImmediate(o); };
         return std::vector<GameObject*>{o};
       },
       [](std::vector<GameObject*>& _o) { GameObject::DestroyImmediate(_o[0]); }, true, "DestroyImmediate of Box refused"},
      {"a child's OnDestroy destroys its parent",
       [&] {
         GameObject* p = GameObject::Create("Parent");
         GameObject* c = GameObject::Create("Child", p);
         // Has no action of its own; it is there so that the parent's OnDestroy is counted too.
         hook(p);
         hook(c)->onDestroy = [p] { GameObject::DestroyImmediate(p); };
         return std::vector<GameObject*>{p, c};
       },
       [](std::vector<GameObject*>& _o) { GameObject::DestroyImmediate(_o[0]); }, true, "DestroyImmediate of Parent refused"},
      {"a child's OnDestroy destroys its grandparent while its parent is destroyed",
       [&] {
         // Trigger destroys only Parent, at index 1. Top is not being destroyed itself when the
         // child asks for it, but its subtree is, so the request is deferred rather than refused.
         GameObject* g = GameObject::Create("Top");
         GameObject* p = GameObject::Create("Parent", g);
         GameObject* c = GameObject::Create("Child", p);
         hook(g);
         hook(c)->onDestroy = [g] { GameObject::DestroyImmediate(g); };
         return std::vector<GameObject*>{g, p, c};
       },
       [](std::vector<GameObject*>& _o) { GameObject::DestroyImmediate(_o[1]); }, false, "DestroyImmediate of Top deferred"},
      {"OnDisable destroys the object it is deactivated with",
       [&] {
         // SetActive is still at work on the object when OnDisable asks for its destruction, so
         // the object has to outlive that call.
         GameObject* o = GameObject::Create("Box");
         hook(o)->onDisable = [o] { GameObject::DestroyImmediate(o); };
         return std::vector<GameObject*>{o};
       },
       [](std::vector<GameObject*>& _o) { _o[0]->SetActive(false); }, false, "DestroyImmediate of Box deferred"},
      {"Awake destroys the object it was added to",
       [&] { return std::vector<GameObject*>{GameObject::Create("Box")}; },
       [](std::vector<GameObject*>& _o) {
         // Awake runs during the add, so the hook must be in place before it. The helper above
         // could set it only afterwards, which is why the component is made by hand and handed
         // over.
         GameObject* o = _o[0];
         auto h = std::make_unique<Hooked>();
         h->onAwake = [o] { GameObject::DestroyImmediate(o); };
         o->AddComponentRaw(std::move(h));
       },
       false, "DestroyImmediate of Box deferred"},
      {"a destroyed component's OnDestroy destroys its object",
       [&] {
         // Trigger destroys just the first of the two components. The second is a bystander that
         // must still hear its own OnDestroy when the whole object follows.
         GameObject* o = GameObject::Create("Box");
         hook(o)->onDestroy = [o] { GameObject::DestroyImmediate(o); };
         hook(o);
         return std::vector<GameObject*>{o};
       },
       [](std::vector<GameObject*>& _o) { GameObject::Destroy(_o[0]->GetComponent<Hooked>()); }, false, "DestroyImmediate of Box deferred"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LogCapture log;
    std::vector<GameObject*> objects = c.Build();
    std::vector<Ref<GameObject>> handles(objects.begin(), objects.end());
    // Counted outside the components, so the counts can be read once they are gone.
    std::vector<Hooked*> hooks;
    for (GameObject* o : objects)
      for (Hooked* h : o->GetComponents<Hooked>()) hooks.push_back(h);
    std::vector<int> destroyCalls(hooks.size(), 0);
    for (size_t i = 0; i < hooks.size(); ++i) {
      // The count wraps the hook instead of replacing it, and goes up before the hook runs. If the
      // nested request ran OnDestroy a second time, the count would reach 2 and the check would
      // catch it.
      auto previous = hooks[i]->onDestroy;
      hooks[i]->onDestroy = [previous, &destroyCalls, i] {
        ++destroyCalls[i];
        if (previous) previous();
      };
    }
    // After this call the pointers in objects and hooks may dangle, so only handles, destroyCalls
    // and the log are read.
    c.Trigger(objects);
    EXPECT_EQ(!handles[0], c.GoneAtOnce);
    Frames(1);
    for (auto& h : handles) EXPECT_FALSE(h) << "everything is gone by the end of the frame";
    for (int calls : destroyCalls) EXPECT_EQ(calls, 1) << "every component hears OnDestroy exactly once";
    EXPECT_TRUE(log.Contains(c.Log));
  }
}

}  // namespace
