#include "game/ui/PanelManager.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/core/ComponentRegistry.h"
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

struct Seen {
  std::string Panel;
  FullscreenPanelData* Data;
};
std::vector<Seen>& Inits() {
  static std::vector<Seen> v;
  return v;
}

class NotingPanel : public FullscreenPanel {
 protected:
  Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override {
    Inits().push_back({Name(), _data.get()});
    co_return;
  }
};

class PanelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterRenderComponents();
    engine::Engine::RegisterComponents();
    game::RegisterGameComponents();
    engine::ComponentRegistry::Register<NotingPanel>("NotingPanel");
    Start();
    engine::SceneDocument::Parse(R"(<Scene><Object name="Managers">
        <GameManager clickBlocker="Managers/Blocker"/><Object name="Blocker"><Image/></Object>
        <Object name="Panels"><PanelManager/></Object></Object></Scene>)", "main.xml")
        ->InstantiateInto(engine::SceneManager::MainScene());
    Inits().clear();
    counts.clear();
    PanelManager::OnCountChanged.Clear();
    PanelManager::OnCountChanged.Subscribe([this] { counts.push_back(PanelManager::Count()); });
  }
  void TearDown() override {
    PanelManager::OnCountChanged.Clear();
    engine::SceneManager::Shutdown();
    PanelManager::OnBack = nullptr;
    game::GameManager::BlockKeys = false;
    GameFixture::TearDown();
  }
  static PanelManager::Template Panel(const std::string& _name) {
    return std::shared_ptr<engine::SceneDocument>(engine::SceneDocument::Parse(
        "<Template><Object name=\"" + _name + "\"><CanvasGroup/><NotingPanel group=\"" + _name +
            "\" background=\"" + _name + "/Backdrop\"/><Object name=\"Backdrop\"><CanvasGroup/><Image/></Object></Object></Template>",
        _name + ".xml"));
  }
  GameObject* PanelsObject() { return engine::SceneManager::Find("Managers/Panels"); }
  engine::CanvasGroup* GroupOf(GameObject* _panel) { return _panel->GetComponent<engine::CanvasGroup>(); }
  std::vector<int> counts;
};

TEST_F(PanelTest, AddPanelOnAnEmptyStackFadesInWithItsBackdrop) {
  auto t = PanelManager::AddPanel(Panel("Pause"));
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_EQ(counts, (std::vector<int>{1})) << "raised once, before the fade";
  EXPECT_TRUE(game::GameManager::BlockKeys);
  GameObject* live = PanelsObject()->GetChild(0);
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
  FullscreenPanelData* pauseData = Inits().back().Data;
  auto second = std::make_shared<FullscreenPanelData>();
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

}  // namespace
