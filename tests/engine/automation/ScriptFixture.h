#pragma once
// The UI fixture plus the components of the test scene (fixtures/scenario_scene.xml) and a way to play
// a script against it from a temporary current directory.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiFixture.h"

// Counts the clicks of the button beside it into a label: "Tapped N".
class TapCounter : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> label;
  void Visit(engine::FieldVisitor& _v) override { _v.Field("label", label); }

 protected:
  void Awake() override {
    GetComponent<engine::Button>()->OnClick.AddListener(this, [this] {
      label->SetText("Tapped " + std::to_string(++taps));
    });
  }

 private:
  int taps = 0;
};

// Logs how many frames it was held down.
class HoldReporter : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { downAt = engine::Time::FrameCount(); }
  void OnPointerUp(engine::PointerEventData&) override {
    engine::Log::Info("held for " + std::to_string(engine::Time::FrameCount() - downAt) + " frames");
  }

 private:
  int64_t downAt = 0;
};

// Answers the back key: writes the label and, when asked to, quits the game.
class BackHandler : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> label;
  bool quit = false;
  void Visit(engine::FieldVisitor& _v) override {
    _v.Field("label", label);
    _v.Field("quit", quit);
  }

 protected:
  void Update() override {
    if (!engine::Input::BackKeyDown()) return;
    label->SetText("Back pressed");
    engine::Log::Info("back pressed");
    if (quit) engine::Application::Quit();
  }
};

class ScriptFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::ComponentRegistry::Register<TapCounter>("TapCounter");
    engine::ComponentRegistry::Register<HoldReporter>("HoldReporter");
    engine::ComponentRegistry::Register<BackHandler>("BackHandler");
    engine::Application::ClearQuitRequest();
    oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(oldCwd);
    engine::Application::ClearQuitRequest();
    UiFixture::TearDown();
  }
  static std::string Fixture(const std::string& _name) {
    return std::string(DAZZLE_SOURCE_DIR) + "/tests/engine/automation/fixtures/" + _name;
  }
  // Loads the test scene (optionally with the back handler quitting) and lets it settle.
  void LoadScene(bool _quitOnBack = false) {
    std::ifstream in(Fixture("scenario_scene.xml"));
    std::stringstream ss;
    ss << in.rdbuf();
    std::string xml = ss.str();
    if (_quitOnBack) xml.replace(xml.find("<BackHandler "), 13, "<BackHandler quit=\"true\" ");
    AddScene("Scenario", xml);
    auto op = engine::SceneManager::LoadSceneAsync("Scenario");
    Frames(1);
    ASSERT_FALSE(op->Failed) << op->Error;
  }
  // Runs frames until the runner is done (or a generous limit, so a broken runner cannot hang the suite).
  int Play(engine::ScriptRunner& _runner, int _maxFrames = 5000) {
    _runner.Start();
    for (int i = 0; i < _maxFrames && !_runner.Finished(); ++i) {
      Frames(1);
      if (engine::Application::QuitRequested()) _runner.NotifyQuit();
    }
    return _runner.Finished() ? _runner.ExitCode() : -1;
  }
  int PlayText(const std::string& _script, engine::ScriptRunner& _runner) {
    if (!_runner.LoadText(_script, "test.script")) return _runner.ExitCode();
    return Play(_runner);
  }
  std::filesystem::path oldCwd;
};
