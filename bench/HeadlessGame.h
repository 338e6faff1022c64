#pragma once
// HeadlessGame: the real game in the benchmark's process, started the way app/main.cpp starts it: SDL,
// a headless 1080 x 1920 display, the dummy audio device, a fresh data folder (a new player), the engine's
// systems, the build's content with its real main scene and managers, and frames of the real frame loop
// under the fixed 1/60 s step that scripts and tests use. Restart() tears the game down and starts it
// again in the same process, for paths that must begin cold.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/async/TaskScheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "game/GameApp.h"
#include "game/core/TransitionManager.h"

namespace bench {

class HeadlessGame {
 public:
  static constexpr float STEP = 1.f / 60.f;

  HeadlessGame() {
    engine::Log::SetTerminalEnabled(false);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    engine::Display::Settings display;
    display.Headless = true;
    display.DesignHeight = 1920;
    display.Title = std::string(engine::Application::ProductName());
    std::string error;
    if (!engine::Display::Open(display, error)) throw std::runtime_error("display: " + error);
    engine::AudioSystem::Open();
    engine::FontLibrary::AddSearchFolder(CONTENT + "/fonts");
    Start();
  }
  ~HeadlessGame() {
    Stop();
    engine::AudioSystem::Close();
    engine::Display::Close();
    SDL_Quit();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void Restart() {
    Stop();
    Start();
  }

  static void Frame() { engine::FrameLoop::RunFrame(STEP); }
  // Runs frames until _done holds; false if it did not within _maxFrames.
  static bool FramesUntil(const std::function<bool()>& _done, int _maxFrames = 6000) {
    for (int i = 0; i < _maxFrames; ++i) {
      if (_done()) return true;
      Frame();
    }
    return _done();
  }
  // The first scene change of a start is over: the scene the main scene loads on its own is in.
  static bool Settled() { return !game::TransitionManager::Loading() && !game::TransitionManager::CurrentSceneName().empty(); }

  // A scene change through the transition manager, played frame by frame until it has finished (the
  // frame that finishes it also draws the new scene). Throws when the change fails or did not happen (the
  // manager drops a request made while another change runs).
  static void ChangeScene(const std::string& _scene) {
    // The scene the game loads on its own at start may still be loading: a change asked for now would
    // be dropped, so it waits for that one to end first.
    if (!FramesUntil(Settled)) throw std::runtime_error("the first scene did not finish loading");
    auto change = game::TransitionManager::LoadScene(_scene, false, false);
    while (!change.IsDone()) Frame();
    if (change.IsFailed()) std::rethrow_exception(change.Failure());
    if (game::TransitionManager::CurrentSceneName() != _scene) throw std::runtime_error("no change to " + _scene);
  }

  // The same change timed in two parts: ShowScene plays it up to the frame that first draws the new
  // scene (that frame included); FinishChange plays the rest, the scene's awake and start points, whose
  // authored pauses (a pager's settling waits) last a fixed time whatever the engine does.
  static void ShowScene(const std::string& _scene) {
    if (!FramesUntil(Settled)) throw std::runtime_error("the first scene did not finish loading");
    Pending() = std::make_unique<engine::Task<>>(game::TransitionManager::LoadScene(_scene, false, false));
    do Frame();
    while (!Pending()->IsDone() && game::TransitionManager::CurrentSceneName() != _scene);
  }
  static void FinishChange(const std::string& _scene) {
    std::unique_ptr<engine::Task<>> change = std::move(Pending());
    if (!change) throw std::runtime_error("no change to finish");
    while (!change->IsDone()) Frame();
    if (change->IsFailed()) std::rethrow_exception(change->Failure());
    if (game::TransitionManager::CurrentSceneName() != _scene) throw std::runtime_error("no change to " + _scene);
  }

  static inline const std::string CONTENT = DAZZLE_CONTENT_BUILD_DIR;

 private:
  static std::unique_ptr<engine::Task<>>& Pending() {
    static std::unique_ptr<engine::Task<>> change;
    return change;
  }
  void Start() {
    data = std::filesystem::temp_directory_path() / ("dazzle-bench-data-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data);
    engine::DataFolder::SetOverride(data);
    engine::SceneManager::Init();
    engine::FrameLoop::Reset();
    engine::ComponentSystem::Reset();
    engine::TaskScheduler::Reset();
    engine::TweenManager::Reset();
    engine::Time::Reset();
    engine::Time::SetFixedDelta(STEP);
    engine::FrameLoop::AddHandler(engine::FramePhase::Events, PumpEvents);
    engine::Engine::InstallSystems();
    std::string error;
    if (!game::GameApp::Start(CONTENT, error)) throw std::runtime_error("start-up: " + error);
  }
  static void Stop() {
    game::GameApp::Stop();
    engine::TaskScheduler::Reset();
    engine::TweenManager::Reset();
  }
  // As the game's own loop does: every platform event goes to input (there are none headless).
  static void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      engine::Input::HandleSdlEvent(e, [](engine::Vector2 _w) { return engine::Display::WindowToScreen(_w.x, _w.y); });
  }

  std::filesystem::path data;
};

}  // namespace bench
