/*
 * Drives the panel stack through opening, covering, replacing, closing and the back key, first
 * with panels that work and then with panels that fail at a chosen point. NotingPanel notes each
 * initialization in Inits and looks up its misbehaviour in Faults by its object name, so a test
 * steers a panel just by naming it. A move returns a task, and tests run frames until it should
 * have ended, then check the task, the stack count, the live object and the input blocks. Inits,
 * Faults and the manager's hooks are static, so the fixture resets them around each test.
 */
#include "game/ui/PanelManager.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "../GameFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/async/Waits.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"

using engine::GameObject;
using engine::Task;
using game::FullscreenPanel;
using game::FullscreenPanelData;
using game::PanelManager;

namespace {

// One call of InitializePanel. Data is a bare pointer kept only to compare identities; it does not
// keep the record alive and must not be read through later.
struct Seen {
  std::string Panel;
  FullscreenPanelData* Data;
};
std::vector<Seen>& Inits() {
  static std::vector<Seen> v;
  return v;
}

// What a test panel does wrong, by the name of its template's root.
enum class Fault { None, InitThrows, InitFailsLater, InitSlow, CloseThrows, CloseFailsLater };
std::map<std::string, Fault>& Faults() {
  static std::map<std::string, Fault> f;
  return f;
}
Fault FaultOf(const std::string& _panel) {
  // Looks up with find because operator[] would add an entry for each panel that was merely asked
  // about.
  auto it = Faults().find(_panel);
  return it == Faults().end() ? Fault::None : it->second;
}

// The text is taken by value so that it lives in the coroutine frame. Callers pass a temporary,
// and a reference to it would dangle once the delay suspends.
Task<> FailAfter(float _seconds, std::string _what) {
  co_await engine::Delay(_seconds);
  throw std::runtime_error(_what);
}

class NotingPanel : public FullscreenPanel {
 protected:
  // Not coroutines: "throws" throws from the call itself, "fails later" fails the task it returns.
  Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override {
    // Noted before the fault is applied, so attempts that fail are in the list too, and a rebuild
    // adds a second entry for the same panel.
    Inits().push_back({Name(), _data.get()});
    switch (FaultOf(Name())) {
      case Fault::InitThrows: throw std::runtime_error(Name() + " cannot start");
      case Fault::InitFailsLater: return FailAfter(0.1f, Name() + " failed while starting");
      case Fault::InitSlow: return Slowly();
      default: return Task<>::Completed();
    }
  }
  Task<> ClosePanel() override {
    switch (FaultOf(Name())) {
      case Fault::CloseThrows: throw std::runtime_error(Name() + " cannot close");
      case Fault::CloseFailsLater: return FailAfter(0.05f, Name() + " failed while closing");
      default: return Task<>::Completed();
    }
  }

 private:
  static Task<> Slowly() { co_await engine::Delay(0.1f); }
};

class PanelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterRenderComponents();
    engine::Engine::RegisterComponents();
    game::RegisterGameComponents();
    // The component types have to be registered before the scene and the panel templates are
    // instantiated, since their XML refers to them by name.
    engine::ComponentRegistry::Register<NotingPanel>("NotingPanel");
    Start();
    engine::SceneDocument::Parse(R"(<Scene><Object name="Managers">
        <GameManager clickBlocker="Managers/Blocker"/><Object name="Blocker"><Image/></Object>
        <Object name="Panels"><PanelManager/></Object></Object></Scene>)", "main.xml")
        ->InstantiateInto(engine::SceneManager::MainScene());
    Inits().clear();
    Faults().clear();
    counts.clear();
    PanelManager::OnCountChanged.Clear();
    // The count is read inside the callback, so the list shows both how often the event was raised
    // and what Count returned at that moment.
    PanelManager::OnCountChanged.Subscribe([this] { counts.push_back(PanelManager::Count()); });
  }
  void TearDown() override {
    // The subscriber captures this fixture, so it is removed before the scene shuts down and
    // before the fixture is destroyed.
    PanelManager::OnCountChanged.Clear();
    engine::SceneManager::Shutdown();
    // A test's handler may capture its local variables by reference and must not stay in this
    // static hook after the test.
    PanelManager::OnBack = nullptr;
    game::GameManager::BlockKeys = false;
    Faults().clear();
    engine::Application::ClearQuitRequest();
    GameFixture::TearDown();
  }
  // The name serves as the root object, the canvas group path and the start of the backdrop path.
  // It is therefore also the key into Faults and the name to look for under Managers/Panels.
  static PanelManager::Template Panel(const std::string& _name) {
    return std::shared_ptr<engine::SceneDocument>(engine::SceneDocument::Parse(
        "<Template><Object name=\"" + _name + "\"><CanvasGroup/><NotingPanel group=\"" + _name +
            "\" background=\"" + _name + "/Backdrop\"/><Object name=\"Backdrop\"><CanvasGroup/><Image/></Object></Object></Template>",
        _name + ".xml"));
  }
  GameObject* PanelsObject() { return engine::SceneManager::Find("Managers/Panels"); }
  engine::CanvasGroup* GroupOf(GameObject* _panel) { return _panel->GetComponent<engine::CanvasGroup>(); }
  // Values of Count in the order the count event was raised, since SetUp or the last clear.
  std::vector<int> counts;
};

TEST_F(PanelTest, AddPanelOnAnEmptyStackFadesInWithItsBackdrop) {
  auto t = PanelManager::AddPanel(Panel("Pause"));
  // No frame has run yet, so the count, its event and the key block must all be in place when
  // AddPanel returns.
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_EQ(counts, (std::vector<int>{1})) << "raised once, before the fade";
  EXPECT_TRUE(game::GameManager::BlockKeys);
  GameObject* live = PanelsObject()->GetChild(0);
  // Six frames land inside the fade, and the eight that follow take it to 14, by which time it
  // must be over.
  Frames(6);
  float mid = GroupOf(live)->Alpha();
  EXPECT_GT(mid, 0.f);
  EXPECT_LT(mid, 1.f);
  Frames(8);
  ASSERT_TRUE(t.IsDone());
  EXPECT_FLOAT_EQ(GroupOf(live)->Alpha(), 1.f);
  EXPECT_TRUE(t.Result()->BackgroundEnabled());
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_NEAR(live->Find("Backdrop")->Transform()->SizeDelta().x, 1000, 1e-3) << "the backdrop overhangs";
}

TEST_F(PanelTest, AddOverAPanelReplacesTheLiveObjectAndPopRebuildsTheLowerFromItsRecord) {
  auto first = PanelManager::AddPanel(Panel("Pause"));
  Frames(20);
  // Taken while Pause is the latest entry; opening Message adds its own entry behind it.
  FullscreenPanelData* pauseData = Inits().back().Data;
  auto second = std::make_shared<FullscreenPanelData>();
  // Set to the opposite of what the move is expected to write, so the later check cannot pass on
  // an untouched record.
  second->EnableBackground = true;
  auto t = PanelManager::AddPanel(Panel("Message"), second);
  Frames(40);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(PanelManager::Count(), 2);
  EXPECT_EQ(PanelsObject()->ChildCount(), 1) << "only the top panel is live";
  EXPECT_EQ(PanelsObject()->GetChild(0)->Name(), "Message");
  EXPECT_FALSE(second->EnableBackground) << "the record was overwritten by the move";
  EXPECT_TRUE(t.Result()->BackgroundEnabled());

  auto pop = PanelManager::PopPanel();
  Frames(40);
  ASSERT_TRUE(pop.IsDone());
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_EQ(PanelsObject()->GetChild(0)->Name(), "Pause");
  // The three entries are Pause, Message and Pause again, as the lower panel was destroyed when
  // covered and is built anew on the way back.
  ASSERT_EQ(Inits().size(), 3u);
  EXPECT_EQ(Inits()[2].Panel, "Pause");
  EXPECT_EQ(Inits()[2].Data, pauseData) << "rebuilt from the same record object";
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(PanelTest, TransitionKeepsTheCountAndPopGoesBelowTheReplacedEntry) {
  auto a = PanelManager::AddPanel(Panel("A"));
  Frames(20);
  auto b = PanelManager::AddPanel(Panel("B"));
  Frames(40);
  counts.clear();
  // The stack goes from A, B to A, C, then to A and finally to empty. B is gone for good, so the
  // pop after the transition uncovers A.
  auto c = PanelManager::TransitionPanelInto(Panel("C"));
  Frames(40);
  ASSERT_TRUE(c.IsDone());
  EXPECT_EQ(PanelManager::Count(), 2);
  EXPECT_TRUE(counts.empty()) << "a transition does not raise the count event";
  auto pop = PanelManager::PopPanel();
  Frames(40);
  EXPECT_EQ(PanelsObject()->GetChild(0)->Name(), "A");
  auto last = PanelManager::PopPanel();
  Frames(40);
  EXPECT_EQ(PanelManager::Count(), 0);
  EXPECT_EQ(PanelsObject()->ChildCount(), 0);
  EXPECT_EQ(counts, (std::vector<int>{1, 0})) << "raised after the last fade";

  auto none = PanelManager::TransitionPanelInto(Panel("D"));
  EXPECT_TRUE(none.IsDone());
  EXPECT_EQ(none.Result(), nullptr) << "nothing to replace on an empty stack";
}

TEST_F(PanelTest, BackKeyIsIgnoredDuringAMoveAndRoutedToOnBack) {
  auto a = PanelManager::AddPanel(Panel("A"));
  // A key pressed during a move is dropped, not queued: the count is still 1 after the 20 further
  // frames in which the panel finishes opening.
  engine::Input::FeedBackKey();
  Frames(1);
  EXPECT_EQ(PanelManager::Count(), 1) << "blocked while the panel opens";
  Frames(20);
  int handled = 0;
  PanelManager::OnBack = [&] { ++handled; };
  engine::Input::FeedBackKey();
  Frames(1);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(PanelManager::Count(), 1) << "OnBack replaces the default, even with panels open";
  PanelManager::OnBack = nullptr;
  engine::Input::FeedBackKey();
  Frames(40);
  EXPECT_EQ(PanelManager::Count(), 0) << "the default closes the top panel";
  EXPECT_FALSE(engine::Application::QuitRequested());
  engine::Input::FeedBackKey();
  Frames(1);
  EXPECT_TRUE(engine::Application::QuitRequested()) << "no panel, a scene without a way back: the game quits";
  engine::Application::ClearQuitRequest();
}

// ---- failures ----

// After a failed move the game must play on: nothing blocked, the stack as it was, the back key working.
void ExpectInputFree(const char* _when) {
  EXPECT_FALSE(game::GameManager::BlockKeys) << _when;
  EXPECT_FALSE(game::GameManager::ClicksBlocked()) << _when << ": the click blocker is still up";
}

class PanelFailureTest : public PanelTest {
 protected:
  // Opens a panel that works and waits until it is shown.
  void OpenGood(const std::string& _name) {
    auto t = PanelManager::AddPanel(Panel(_name));
    Frames(40);
    ASSERT_TRUE(t.IsDone() && !t.IsFailed()) << _name;
  }
  // The back key closes the top panel again: the stack works after the failure.
  void ExpectBackKeyPops(const std::string& _live) {
    // The count is relative because the helper is used at different depths. The alpha check comes
    // before the key, as a panel left half faded would still have the right name and count.
    int before = PanelManager::Count();
    ASSERT_GT(before, 0);
    ASSERT_EQ(PanelsObject()->ChildCount(), 1) << "only the live panel is left";
    EXPECT_EQ(PanelsObject()->GetChild(0)->Name(), _live);
    EXPECT_FLOAT_EQ(GroupOf(PanelsObject()->GetChild(0))->Alpha(), 1.f) << _live << " is shown again";
    engine::Input::FeedBackKey();
    Frames(40);
    EXPECT_EQ(PanelManager::Count(), before - 1) << "the back key went unheard";
    ExpectInputFree("after the back key");
  }
};

struct OpenCase {
  const char* Name;
  Fault What;
  int DestroyAfterFrames;  // > 0: the panel's object is destroyed this many frames into its opening
};
// InitSlow waits 0.1 s, about 6 frames, and then succeeds. Frame 2 thus falls inside the wait,
// while frame 9 falls in the fade that follows it.
const OpenCase OPEN_CASES[] = {
    {"InitializePanelThrows", Fault::InitThrows, 0},
    {"InitializePanelFailsAfterAWait", Fault::InitFailsLater, 0},
    {"DestroyedWhileItsInitializePanelWaits", Fault::InitSlow, 2},
    {"DestroyedDuringItsFadeIn", Fault::InitSlow, 9},
};

TEST_F(PanelFailureTest, APanelThatCannotOpenIsDroppedAndInputIsFreed) {
  for (const OpenCase& c : OPEN_CASES) {
    // The two variants take different paths: on an empty stack there is nothing to return to,
    // while over another panel the lower one must be rebuilt and shown again.
    for (bool overAnother : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (overAnother ? " over an open panel" : " on an empty stack"));
      if (overAnother) OpenGood("Below");
      int before = PanelManager::Count();
      Faults()["Broken"] = c.What;
      counts.clear();
      auto t = PanelManager::AddPanel(Panel("Broken"));
      if (c.DestroyAfterFrames > 0) {
        // Over another panel the new one is made once the old one's content has faded out.
        Frames(c.DestroyAfterFrames + (overAnother ? 13 : 0));
        GameObject* broken = engine::SceneManager::Find("Managers/Panels/Broken");
        ASSERT_NE(broken, nullptr);
        GameObject::DestroyImmediate(broken);
      }
      Frames(40);
      ASSERT_TRUE(t.IsDone());
      // Destruction ends the task normally with a null result, whereas an exception from the panel
      // makes it fail. Callers have to handle both outcomes.
      if (c.DestroyAfterFrames > 0) {
        EXPECT_FALSE(t.IsFailed()) << "an object that died is a normal end";
        EXPECT_EQ(t.Result(), nullptr);
      } else {
        EXPECT_TRUE(t.IsFailed()) << "the failure reaches whoever awaits the move";
      }
      ExpectInputFree("after the failed opening");
      EXPECT_EQ(PanelManager::Count(), before) << "the half-built entry is still stacked";
      EXPECT_EQ(engine::SceneManager::Find("Managers/Panels/Broken"), nullptr) << "the half-built panel is still there";
      // The event may be raised on the way in and again on the way back, so only the last value is
      // fixed, and no event at all is accepted.
      if (!counts.empty()) {
        EXPECT_EQ(counts.back(), before) << "the last count event tells the count back";
      }
      if (overAnother) {
        ExpectBackKeyPops("Below");
      } else {
        // With nothing below to uncover, a fresh panel is opened to prove that the stack still
        // accepts one.
        OpenGood("After");
        ExpectBackKeyPops("After");
      }
      EXPECT_EQ(PanelManager::Count(), 0);
    }
  }
}

TEST_F(PanelFailureTest, AReplacementThatCannotOpenLeavesTheReplacedPanelShown) {
  for (Fault f : {Fault::InitThrows, Fault::InitFailsLater}) {
    SCOPED_TRACE(int(f));
    OpenGood("Below");
    Faults()["Broken"] = f;
    counts.clear();
    auto t = PanelManager::TransitionPanelInto(Panel("Broken"));
    Frames(40);
    ASSERT_TRUE(t.IsDone());
    EXPECT_TRUE(t.IsFailed());
    ExpectInputFree("after the failed replacement");
    EXPECT_EQ(PanelManager::Count(), 1);
    // The count stays at 1 throughout, so a listener hears nothing of the failed replacement.
    EXPECT_TRUE(counts.empty());
    EXPECT_FALSE(PanelManager::LivePanel()->BackgroundIgnoresParentGroups()) << "its backdrop follows its content again";
    ExpectBackKeyPops("Below");
  }
}

TEST_F(PanelFailureTest, AClosingThatFailsStillRemovesThePanel) {
  for (Fault f : {Fault::CloseThrows, Fault::CloseFailsLater}) {
    SCOPED_TRACE(int(f));
    // The only panel: the back key's pop fails, but the panel goes and input comes back.
    Faults()["Stubborn"] = f;
    OpenGood("Stubborn");
    auto pop = PanelManager::PopPanel();
    // The later of the two failures comes 0.05 s into the close, well within these 40 frames.
    Frames(40);
    ASSERT_TRUE(pop.IsDone());
    EXPECT_TRUE(pop.IsFailed()) << "the panel's own failure is reported";
    ExpectInputFree("after the failed close");
    EXPECT_EQ(PanelManager::Count(), 0);
    EXPECT_EQ(PanelsObject()->ChildCount(), 0) << "a half-closed panel stays on screen";

    // Covered by another panel: the move goes on and the new panel is shown.
    OpenGood("Stubborn");
    // Starts capturing before the move, since Stubborn fails while Over is taking its place. The
    // returned task succeeds, so the log is the only place where that failure shows.
    engine::LogCapture log;
    auto add = PanelManager::AddPanel(Panel("Over"));
    Frames(40);
    ASSERT_TRUE(add.IsDone());
    EXPECT_FALSE(add.IsFailed()) << "the new panel did open";
    EXPECT_TRUE(log.Contains("Stubborn")) << "the failure of the panel that went is logged";
    ExpectInputFree("after the move");
    EXPECT_EQ(PanelManager::Count(), 2);
    ExpectBackKeyPops("Over");
    // Faults are looked up at the time of the call, so erasing the entry now lets the already
    // rebuilt Stubborn close normally.
    Faults().erase("Stubborn");
    ExpectBackKeyPops("Stubborn");
  }
}

TEST_F(PanelFailureTest, GoingBackPastAPanelThatCannotBeRebuiltDropsItAndUncoversTheNext) {
  OpenGood("Bottom");
  OpenGood("Middle");
  OpenGood("Top");
  ASSERT_EQ(PanelManager::Count(), 3);
  // Set only after Middle has opened and been covered, so its first start succeeds and the rebuild
  // during the pop is what fails.
  Faults()["Middle"] = Fault::InitFailsLater;
  counts.clear();
  auto pop = PanelManager::PopPanel();
  // Longer than the usual 40 frames because this one pop closes Top, waits for Middle to fail and
  // then rebuilds Bottom.
  Frames(60);
  ASSERT_TRUE(pop.IsDone());
  EXPECT_TRUE(pop.IsFailed()) << "the broken panel's failure is reported";
  ExpectInputFree("after going back");
  EXPECT_EQ(PanelManager::Count(), 1) << "the broken entry went with the closed one";
  // Two entries leave the stack, 3 to 1, but the event is raised once, with the final count.
  EXPECT_EQ(counts, (std::vector<int>{1}));
  ExpectBackKeyPops("Bottom");
}

}  // namespace
