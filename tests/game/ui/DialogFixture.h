#pragma once
// The resident managers a dialog needs (game, transition, prefab and panel managers, the click blocker),
// booted from a main scene onto an empty first scene, with templates the test adds before Boot() and a
// data folder of its own.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "../GameFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionManager.h"
#include "game/data/DataSettings.h"
#include "game/data/XMLData.h"
#include "game/ui/FullscreenPanel.h"
#include "game/ui/PanelManager.h"

class DialogFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterRenderComponents();
    engine::Engine::RegisterComponents();
    game::RegisterGameComponents();
    engine::RegisterUiComponents();
    // A controller, so the managers' awake work (the templates) runs on the first load.
    Write("Empty.xml", "<Scene><Object name=\"Nothing\"><GameScene/></Object></Scene>");
    AddAsset("Empty", "Scene", "Empty.xml");
    data = dir / "data";
    std::filesystem::create_directories(data);
    game::DataSettings::SetDataFolder(data);
    game::XMLData::Unload();
    engine::Application::SetUrlOpener([this](const std::string& _address) {
      opened.push_back(_address);
      return openerWorks;
    });
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Application::SetUrlOpener(nullptr);
    game::XMLData::Unload();
    game::XMLData::OnAdConsentChanged.Clear();
    game::XMLData::OnSoundVolumeSet = nullptr;
    game::XMLData::OnMusicVolumeSet = nullptr;
    game::PanelManager::OnBack = nullptr;
    game::PanelManager::OnCountChanged.Clear();
    game::TransitionManager::OnLoadingChanged.Clear();
    game::GameManager::BlockKeys = false;
    GameFixture::TearDown();
  }

  // A template named after its root object, loaded by the prefab manager at boot.
  void AddTemplate(const std::string& _name, const std::string& _xml) {
    Write(_name + ".xml", _xml);
    AddAsset(_name, "Template", _name + ".xml", "Prefab");
  }

  // Reads the catalogue, builds the main scene and runs until the first scene has loaded.
  void Boot() {
    Start();
    engine::SceneDocument::Parse(R"(<Scene>
      <Object name="Managers">
        <GameManager clickBlocker="Click Blocker"/>
        <TransitionManager sceneToLoadOnStart="Empty"/>
        <PrefabManager/>
      </Object>
      <Object name="Panels">
        <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
        <Canvas sortingOrder="50"/>
        <PanelManager/>
      </Object>
      <Object name="Click Blocker" active="false">
        <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
        <Canvas sortingOrder="90"/>
        <Image color="#00000000"/>
      </Object></Scene>)", "main.xml")->InstantiateInto(engine::SceneManager::MainScene());
    for (int i = 0; i < 600 && (game::TransitionManager::Loading() || game::TransitionManager::CurrentSceneName() != "Empty"); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(game::TransitionManager::CurrentSceneName(), "Empty");
    ASSERT_FALSE(game::TransitionManager::Loading());
  }

  engine::Task<game::FullscreenPanel*> Open(const std::string& _name,
                                            std::shared_ptr<game::FullscreenPanelData> _data = nullptr) {
    auto prefab = game::PrefabManager::GetPrefab(_name);
    EXPECT_NE(prefab, nullptr) << _name;
    if (!_data) return game::PanelManager::AddPanel(prefab);
    return game::PanelManager::AddPanel(prefab, std::move(_data));
  }
  // Opens a panel and runs until its fade-in has ended.
  game::FullscreenPanel* OpenAndSettle(const std::string& _name,
                                       std::shared_ptr<game::FullscreenPanelData> _data = nullptr) {
    auto t = Open(_name, std::move(_data));
    Frames(30);
    EXPECT_TRUE(t.IsDone());
    return t.IsDone() && !t.IsFailed() ? t.Result() : nullptr;
  }

  static game::FullscreenPanel* Live() { return game::PanelManager::LivePanel(); }
  static std::string LiveName() { return Live() ? Live()->Owner()->Name() : ""; }
  // A component on an object of the live panel, by the object's path inside it.
  template <class T>
  static T* InLive(const std::string& _path) {
    engine::GameObject* o = Live() ? Live()->Owner()->Find(_path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
  }
  static std::string TextAt(const std::string& _path) {
    auto* t = InLive<engine::Text>(_path);
    return t ? t->GetText() : "<no label at " + _path + ">";
  }

  std::string ReadFile(const std::filesystem::path& _path) const {
    std::ifstream in(_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path data;
  std::vector<std::string> opened;
  bool openerWorks = true;
};

