/*
 * Drives TransitionManager through whole scene changes using small scenes, panels and sheets
 * written to disk for each test. SetUp registers the components and writes the assets, Boot builds
 * the resident managers, and Settle runs frames until a change has had time to end. Results are
 * read from the journal the controllers write, the loading events collected in loadingSeen, the
 * input blocks, the panel count and the decode counts of the sheets. The managers' state is
 * static, so TearDown resets it for the next test.
 */
#include "game/core/TransitionManager.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Texture.h"
#include "engine/render/Image.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameManager.h"
#include "game/ui/PanelManager.h"

using engine::Task;
using game::GameScene;
using game::PanelManager;
using game::TransitionManager;

namespace {

// One list shared by the controllers of every scene, so the order of entries shows how the old
// scene's points and the new scene's interleave.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// A controller whose points note themselves; "Broken" fails its start point.
class NotingScene : public GameScene {
 public:
  bool fail = false;
  // Lets a scene file set the flag: Broken.xml has fail="true", while the other scenes leave it
  // false.
  void Visit(engine::FieldVisitor& _v) override { _v.Field("fail", fail); }

 protected:
  Task<> AwakePoint() override {
    Journal().push_back(Name() + " awake");
    co_return;
  }
  Task<> StartPoint() override {
    // The note is made before the throw, so a failing start point still shows in the journal.
    Journal().push_back(Name() + " start");
    if (fail) throw std::runtime_error("start point failed");
    co_return;
  }
  Task<> StopPoint() override {
    Journal().push_back(Name() + " stop");
    co_return;
  }
  Task<> ExitPoint() override {
    Journal().push_back(Name() + " exit");
    co_return;
  }
  Task<> AfterLoadPoint() override {
    Journal().push_back(Name() + " after-load");
    co_return;
  }
};

// A controller whose awake point loads a sheet that its scene's file does not name, and keeps it.
class ExtraLoadingScene : public GameScene {
 public:
  // Static because the scene creates the controller, and the test reads the result without having
  // to find that instance.
  static inline bool extraWasIn = false;  // when the awake point asked for it

 protected:
  Task<> AwakePoint() override {
    auto load = engine::Assets::Load("Extra", engine::AssetType::Sprites);
    // Read before the await, so it is true only if the sheet was already in when the controller
    // asked for it.
    extraWasIn = load.IsDone();
    co_await load;
  }
};

// The loading panel of these tests; it cannot open while brokenLoadingPanel is set.
bool brokenLoadingPanel = false;
class BreakablePanel : public game::FullscreenPanel {
 protected:
  Task<> InitializePanel(std::shared_ptr<game::FullscreenPanelData>) override {
    // There is no co_await or co_return here, so this is an ordinary function and the exception
    // leaves the call itself instead of arriving through the returned task.
    if (brokenLoadingPanel) throw std::runtime_error("the loading panel cannot open");
    return Task<>::Completed();
  }
};

class TransitionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterRenderComponents();
    engine::Engine::RegisterComponents();
    game::RegisterGameComponents();
    // The names must match the element names in the scene and template texts below, which is how
    // those files get these classes.
    engine::ComponentRegistry::Register<NotingScene>("NotingScene");
    engine::ComponentRegistry::Register<ExtraLoadingScene>("ExtraLoadingScene");
    engine::ComponentRegistry::Register<BreakablePanel>("BreakablePanel");
    brokenLoadingPanel = false;
    Write("Cover.xml", "<Scene><Object name=\"Cover\"><NotingScene/></Object></Scene>");
    Write("Menu.xml", "<Scene><Object name=\"Menu\"><NotingScene/></Object></Scene>");
    Write("Broken.xml", "<Scene><Object name=\"Broken\"><NotingScene fail=\"true\"/></Object></Scene>");
    Write("Plain.xml", "<Scene><Object name=\"Nothing here\"/></Scene>");
    // NoSuchComponent is never registered, which is what makes this scene fail while it is being
    // loaded rather than in one of its points.
    Write("Unreadable.xml", "<Scene><Object name=\"Half\"><NoSuchComponent/></Object></Scene>");
    Write("Coins.xml", R"(<Template><Object name="Coins">
        <CanvasGroup/><FullscreenPanel group="Coins" background="Coins/Backdrop"/>
        <Object name="Backdrop"><CanvasGroup/><Image color="#00000080"/></Object>
      </Object></Template>)");
    // The same layout as Coins, but with BreakablePanel in place of FullscreenPanel, so a test can
    // make the loading panel fail to open.
    Write("Loading.xml", R"(<Template><Object name="Loading">
        <CanvasGroup/><BreakablePanel group="Loading" background="Loading/Backdrop"/>
        <Object name="Backdrop"><CanvasGroup/><Image color="#00000080"/></Object>
      </Object></Template>)");
    AddAsset("Cover", "Scene", "Cover.xml");
    AddAsset("Menu", "Scene", "Menu.xml");
    AddAsset("Broken", "Scene", "Broken.xml");
    AddAsset("Plain", "Scene", "Plain.xml");
    AddAsset("Unreadable", "Scene", "Unreadable.xml");
    AddAsset("Coins", "Template", "Coins.xml", "Prefab");
    AddAsset("Loading", "Template", "Loading.xml", "Prefab");
    // Two scenes that share a sheet and have one each of their own; a sheet that does not decode; a scene
    // whose controller loads a sheet its file does not name.
    for (const char* sheet : {"Shared", "Only Left", "Only Right", "Extra"}) Sheet(sheet);
    // The sprite list is well formed but the picture is plain text, so the failure comes from
    // decoding the image.
    Write("Broken Sheet.png", "not a picture");
    Write("Broken Sheet.sprites.xml", "<Sprites><Sprite name=\"Dot\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></Sprites>");
    entries += "<Asset address=\"Broken Sheet\" type=\"Sprites\" file=\"Broken Sheet.png\" sprites=\"Broken Sheet.sprites.xml\"/>\n";
    Write("Left.xml", R"(<Scene><Object name="Left"><NotingScene/>
        <Object name="A"><Image sprite="Shared/Dot"/></Object><Object name="B"><Image sprite="Only Left/Dot"/></Object></Object></Scene>)");
    Write("Right.xml", R"(<Scene><Object name="Right"><NotingScene/>
        <Object name="A"><Image sprite="Shared/Dot"/></Object><Object name="B"><Image sprite="Only Right/Dot"/></Object></Object></Scene>)");
    Write("Controlled.xml", R"(<Scene><Object name="Controlled"><ExtraLoadingScene/></Object></Scene>)");
    for (const char* scene : {"Left", "Right", "Controlled"}) AddAsset(scene, "Scene", std::string(scene) + ".xml");
    Start();
    // Cleared last, so a test starts from an empty journal.
    Journal().clear();
  }
  void TearDown() override {
    // The subscriber added by Boot captures this fixture, so it has to go before the fixture does.
    TransitionManager::OnLoadingChanged.Clear();
    brokenLoadingPanel = false;
    engine::Application::ClearQuitRequest();
    engine::SceneManager::Shutdown();
    game::GameManager::BlockKeys = false;
    PanelManager::OnBack = nullptr;
    GameFixture::TearDown();
  }
  // The resident managers, as the main scene has them; the first scene loads on their first frame.
  void Boot(const std::string& _first) {
    engine::SceneDocument::Parse(R"(<Scene>
      <Object name="Managers">
        <GameManager clickBlocker="Managers/Click Blocker"/>
        <TransitionManager sceneToLoadOnStart=")" + _first + R"("/>
        <PrefabManager/>
        <Object name="Click Blocker"><Image color="#00000000"/></Object>
        <Object name="Panels"><PanelManager/></Object>
      </Object></Scene>)", "main.xml")->InstantiateInto(engine::SceneManager::MainScene());
    // No frame has run yet, so the subscription is in place before the first load and its opening
    // "true" is recorded.
    loadingSeen.clear();
    engine::Event<bool>& e = TransitionManager::OnLoadingChanged;
    e.Clear();
    e.Subscribe([this](bool _v) { loadingSeen.push_back(_v); });
  }
  // A 4 x 4 sheet with one sprite, "Dot", and its alpha texture.
  void Sheet(const std::string& _name) {
    // The sheet and its alpha texture use the same bytes. The alpha is a separate asset named with
    // an added A, so one full load of a sheet costs two decodes.
    auto png = engine::Texture::Create(4, 4, engine::TextureFormat::RGB24).Value().EncodeToPNG().Value();
    Write(_name + ".png", std::string(png.begin(), png.end()));
    Write(_name + "A.png", std::string(png.begin(), png.end()));
    Write(_name + ".sprites.xml", "<Sprites><Sprite name=\"Dot\" x=\"0\" y=\"0\" w=\"2\" h=\"2\"/></Sprites>");
    entries += "<Asset address=\"" + _name + "\" type=\"Sprites\" file=\"" + _name + ".png\" sprites=\"" + _name + ".sprites.xml\"/>\n";
    AddAsset(_name + "A", "Texture", _name + "A.png");
  }
  // Files decoded for a sheet and its alpha since the count was last taken.
  std::map<std::string, uint64_t> decoded;
  uint64_t DecodedSince(const std::string& _sheet) {
    // With 2 decodes at the last call and 4 now, this returns 2 and stores 4. A sheet not asked
    // about before starts from 0, so its first call returns the whole count; tests make one such
    // call just to set the baseline.
    uint64_t now = engine::Assets::DecodeCount(_sheet) + engine::Assets::DecodeCount(_sheet + "A");
    uint64_t since = now - decoded[_sheet];
    decoded[_sheet] = now;
    return since;
  }
  void Settle(int _frames = 120) {
    for (int i = 0; i < _frames; ++i) {
      Frames(1);
      // Lets real time pass between frames for work that runs outside them; the default 120 frames
      // sleep for at least 24 ms altogether.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  std::vector<bool> loadingSeen;
};

TEST_F(TransitionTest, FirstLoadRunsManagerWorkBeforeTheScenesOwnAndEndsUnblocked) {
  // Capturing starts before Boot so that the first load's message is included.
  engine::LogCapture log;
  GameScene::RegisterStartWork([]() -> Task<> {
    Journal().push_back("manager start work");
    co_return;
  });
  Boot("Cover");
  Settle();
  // The registered work is expected after Cover's start point and before its after-load point.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Cover awake", "Cover start", "manager start work", "Cover after-load"}));
  EXPECT_FALSE(TransitionManager::Loading());
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
  EXPECT_EQ(TransitionManager::CurrentSceneName(), "Cover");
  EXPECT_EQ(loadingSeen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(log.Contains("Cover loaded in "));
  EXPECT_NE(game::PrefabManager::GetPrefab("Loading"), nullptr) << "templates loaded during the first awake point";
}

TEST_F(TransitionTest, SecondRequestDuringAChangeIsDroppedAndTheOldSceneStopsAndExits) {
  Boot("Cover");
  Settle();
  Journal().clear();
  loadingSeen.clear();
  auto first = TransitionManager::LoadScene("Menu", true, false);
  // No frame runs between the two requests, so the first must mark the change as running within
  // the call itself for the second to be dropped.
  auto second = TransitionManager::LoadScene("Plain", true, false);
  EXPECT_TRUE(second.IsDone()) << "dropped at once";
  EXPECT_TRUE(game::GameManager::BlockKeys);
  Settle();
  ASSERT_TRUE(first.IsDone());
  EXPECT_FALSE(first.IsFailed());
  // The old scene stops and exits before the new one awakes, so the two controllers are never
  // active in the same step.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Cover stop", "Cover exit", "Menu awake", "Menu start", "Menu after-load"}));
  EXPECT_EQ(loadingSeen, (std::vector<bool>{true, false})) << "one change, one pair";
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Cover"), nullptr);
  EXPECT_EQ(PanelManager::Count(), 0) << "the loading panel is gone";
  EXPECT_EQ(engine::SceneManager::Find("Managers/Panels")->ChildCount(), 0);
}

// Plain.xml holds an object but no GameScene, so there are no points to run, and the change must
// still end and report both loading events.
TEST_F(TransitionTest, SceneWithoutControllerStillLoads) {
  Boot("Plain");
  Settle();
  EXPECT_FALSE(TransitionManager::Loading());
  EXPECT_EQ(TransitionManager::CurrentSceneName(), "Plain");
  EXPECT_EQ(loadingSeen, (std::vector<bool>{true, false}));
}

// A change that fails at some step gives the game back: input free, Loading false, its loading panel
// gone, the failure logged and the task failed; the back key and a new change work afterwards.
TEST_F(TransitionTest, AFailedChangeFreesInputClearsLoadingAndTakesItsLoadingPanelAway) {
  struct Case {
    const char* Name;
    const char* Scene;
    bool LoadingScreen, Transition, PanelOpen;
    // One panel stays when the loading panel was laid over it; none stays when the change was a
    // transition, since the open panel had already been replaced.
    int CountAfter;  // panels left once the change has failed
  } cases[] = {
      {"a failing start point, uncovered", "Broken", false, false, false, 0},
      {"a failing start point under the loading panel", "Broken", true, false, false, 0},
      {"a failing start point, loading panel over an open panel", "Broken", true, false, true, 1},
      {"a failing start point, loading panel replacing the open panel", "Broken", true, true, true, 0},
      {"a scene file that does not load", "Unreadable", true, false, false, 0},
      {"a loading panel that cannot open", "Menu", true, false, false, 0},
  };
  Boot("Cover");
  Settle();
  // The cases share one set of managers. Each ends with a successful change back to Cover and no
  // panels, which is the state the next one starts from.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.PanelOpen) {
      auto open = PanelManager::AddPanel(game::PrefabManager::GetPrefab("Coins"));
      Settle(40);
      ASSERT_EQ(PanelManager::Count(), 1);
    }
    // The case is picked by its text, so this literal has to stay identical to the name in the
    // table.
    brokenLoadingPanel = std::string(c.Name) == "a loading panel that cannot open";
    loadingSeen.clear();
    engine::LogCapture log;
    auto t = TransitionManager::LoadScene(c.Scene, c.LoadingScreen, c.Transition);
    Settle();
    ASSERT_TRUE(t.IsDone());
    EXPECT_TRUE(t.IsFailed()) << "the failure reaches whoever awaits the change";
    EXPECT_FALSE(TransitionManager::Loading()) << "a new change could never be made";
    EXPECT_FALSE(game::GameManager::BlockKeys);
    EXPECT_FALSE(game::GameManager::ClicksBlocked()) << "every tap lands on the click blocker";
    EXPECT_EQ(loadingSeen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains(std::string("The change to ") + c.Scene + " failed")) << "the failure is not logged";
    EXPECT_EQ(PanelManager::Count(), c.CountAfter) << "the loading panel stayed";
    EXPECT_EQ(engine::SceneManager::Find("Managers/Panels/Loading"), nullptr);
    // Cleared before the next change, which uses the loading panel too and has to succeed.
    brokenLoadingPanel = false;

    if (c.CountAfter > 0) {
      // With one panel left, the back key should bring the count from 1 to 0, which shows that the
      // failed change no longer holds the keys.
      engine::Input::FeedBackKey();
      Settle(40);
      EXPECT_EQ(PanelManager::Count(), c.CountAfter - 1) << "the back key went unheard";
    }
    auto again = TransitionManager::LoadScene("Cover", true, false);
    Settle();
    ASSERT_TRUE(again.IsDone());
    EXPECT_FALSE(again.IsFailed());
    EXPECT_EQ(TransitionManager::CurrentSceneName(), "Cover");
    EXPECT_FALSE(game::GameManager::BlockKeys);
    EXPECT_EQ(PanelManager::Count(), 0);
  }
}

// The scene change awaits the loading panel's opening, whose own block ends when the panel is shown: the
// change's block must stay in force through every frame of the change all the same.
TEST_F(TransitionTest, InputStaysBlockedOnEveryFrameOfAChangeUnderTheLoadingPanel) {
  Boot("Cover");
  Settle();
  auto t = TransitionManager::LoadScene("Menu", true, false);
  int frames = 0;
  // The limit of 600 frames turns a change that never ends into a failed assertion below instead
  // of an endless loop. The blocks are checked before each frame, including the first, so they
  // must be in force as soon as LoadScene returns.
  for (; frames < 600 && !t.IsDone(); ++frames) {
    ASSERT_TRUE(game::GameManager::BlockKeys) << "keys free on frame " << frames;
    ASSERT_TRUE(game::GameManager::ClicksBlocked()) << "touches free on frame " << frames;
    Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(t.IsDone());
  // At 60 frames a second 0.4 s is 24 frames, so a lower count would mean that the fades were
  // skipped and the loop had not covered them.
  EXPECT_GT(frames, 24) << "the loading panel's fades take 0.4 s";
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
}

TEST_F(TransitionTest, UnknownSceneFailsTheChange) {
  Boot("Cover");
  Settle();
  // Nowhere was never added as an asset, so the name leads to no scene.
  auto t = TransitionManager::LoadScene("Nowhere", false, false);
  Settle(10);
  EXPECT_TRUE(t.IsFailed());
  EXPECT_FALSE(TransitionManager::Loading()) << "refused before anything was blocked";
  EXPECT_FALSE(game::GameManager::BlockKeys);
}

}  // namespace

// The release between the scenes frees what the old scene alone used, and only that: the sheets both
// scenes show stay, held through the change, and are not decoded again (they were, every time, before).
TEST_F(TransitionTest, SheetsBothScenesShowAreKeptAndNotDecodedAgainWhileTheOldScenesOwnAreFreed) {
  Boot("Left");
  Settle();
  ASSERT_EQ(TransitionManager::CurrentSceneName(), "Left");
  // Results are ignored; the calls set the baseline so that decodes from the first load are not
  // counted below.
  for (const char* sheet : {"Shared", "Only Left", "Only Right"}) DecodedSince(sheet);
  // The second round repeats the change with sheets that have already been freed and loaded once,
  // so keeping Shared must work repeatedly and not just after the first load.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto right = TransitionManager::LoadScene("Right", false, false);
    Settle();
    ASSERT_TRUE(right.IsDone() && !right.IsFailed());
    EXPECT_EQ(DecodedSince("Shared"), 0u) << "decoded again";
    EXPECT_EQ(DecodedSince("Only Right"), 2u) << "the new scene's own sheet and its alpha, once";
    EXPECT_FALSE(engine::Assets::IsLoaded("Only Left")) << "the release freed the old scene's own sheet";
    EXPECT_TRUE(engine::Assets::IsLoaded("Shared"));
    // A count of 0 with the sheet still loaded means that nothing holds it explicitly; it remains
    // in memory until a release finds it unused.
    EXPECT_EQ(engine::Assets::RefCount("Shared"), 0) << "the hold let go once the scene was built";
    auto* shown = engine::SceneManager::Find("Right/B")->GetComponent<engine::Image>();
    ASSERT_NE(shown->GetSprite(), nullptr);
    EXPECT_NE(shown->GetSprite()->AlphaTexture(), nullptr) << "the sheet came with its alpha";

    auto left = TransitionManager::LoadScene("Left", false, false);
    Settle();
    ASSERT_TRUE(left.IsDone() && !left.IsFailed());
    EXPECT_EQ(DecodedSince("Shared"), 0u);
    // Only Left was freed on the way to Right, so coming back decodes the sheet and its alpha once
    // more.
    EXPECT_EQ(DecodedSince("Only Left"), 2u);
    EXPECT_FALSE(engine::Assets::IsLoaded("Only Right"));
  }
}

TEST_F(TransitionTest, ASheetThatFailsToLoadAheadOfItsSceneDoesNotBreakTheChange) {
  Boot("Cover");
  Settle();
  // The hold is keyed by the controller's component name, so it applies to Menu through its
  // NotingScene. One good sheet follows the bad one to show that a failure does not stop the rest.
  TransitionManager::HoldForController("NotingScene", {{"Broken Sheet", engine::AssetType::Sprites}, {"Shared", engine::AssetType::Sprites}});
  engine::LogCapture log;
  auto t = TransitionManager::LoadScene("Menu", false, false);
  Settle();
  // The list is static and is emptied before the first ASSERT, because a failed ASSERT returns at
  // once and would leave the hold in place for later tests.
  TransitionManager::HoldForController("NotingScene", {});
  ASSERT_TRUE(t.IsDone());
  EXPECT_FALSE(t.IsFailed());
  EXPECT_EQ(TransitionManager::CurrentSceneName(), "Menu");
  EXPECT_FALSE(TransitionManager::Loading());
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
  EXPECT_TRUE(log.Contains("Loading Broken Sheet ahead of its scene failed: cannot decode 'Broken Sheet'"));
  EXPECT_TRUE(engine::Assets::IsLoaded("Shared")) << "the rest of the hold came in";
  EXPECT_EQ(engine::Assets::RefCount("Shared"), 0);
}

TEST_F(TransitionTest, SheetsAControllerLoadsAreDecodedWithTheSceneAndOnce) {
  Boot("Cover");
  Settle();
  // Sets the baseline, so the count below covers this change only.
  DecodedSince("Extra");
  TransitionManager::HoldForController("ExtraLoadingScene", {{"Extra", engine::AssetType::Sprites}});
  // The flag is static and may still be true from an earlier run, which would hide a sheet that
  // came in late.
  ExtraLoadingScene::extraWasIn = false;
  auto t = TransitionManager::LoadScene("Controlled", false, false);
  Settle();
  TransitionManager::HoldForController("ExtraLoadingScene", {});
  ASSERT_TRUE(t.IsDone() && !t.IsFailed());
  EXPECT_TRUE(ExtraLoadingScene::extraWasIn) << "in before the scene was built";
  EXPECT_EQ(DecodedSince("Extra"), 2u) << "the sheet and its alpha, once, though the controller loads it too";
  // The hold has let go by now, so the one reference left is the one ExtraLoadingScene took in its
  // awake point.
  EXPECT_EQ(engine::Assets::RefCount("Extra"), 1) << "the controller's own reference";
}

// Asked for before the first frame (as the start-up does), the first scene is built at the start of that
// frame: the first frame drawn shows it. Asked for on the manager's first frame, it came a frame later.
TEST_F(TransitionTest, TheFirstSceneAskedForBeforeAnyFrameIsBuiltInTheFirstFrame) {
  Boot("Left");
  // Called before any frame, ahead of the manager's own request for the scene named in
  // sceneToLoadOnStart; the single pair of loading events below shows that these requests add up
  // to one change.
  TransitionManager::LoadFirstScene();
  TransitionManager::LoadFirstScene();  // once only
  // Exactly one frame, because a scene that arrived on the second would pass after a Settle and go
  // unnoticed.
  Frames(1);
  ASSERT_NE(engine::SceneManager::Find("Left/A"), nullptr);
  EXPECT_NE(engine::SceneManager::Find("Left/A")->GetComponent<engine::Image>()->GetSprite(), nullptr)
      << "with its art";
  Settle();
  EXPECT_EQ(loadingSeen, (std::vector<bool>{true, false})) << "one change";
}
