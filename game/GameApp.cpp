#include "game/GameApp.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/assets/ContentCheck.h"
#include "game/core/TransitionManager.h"
#include "game/menus/ModeSelectManager.h"
#include "game/data/DataSettings.h"
#include "game/styling/StylingCheck.h"
#include "game/ui/Extensions.h"

namespace game {

constexpr const char* MAIN_SCENE = "Main";

std::string GameApp::DefaultContentDir(const char* _argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path beside = fs::weakly_canonical(fs::path(_argv0), ec).parent_path() / "content";
  if (fs::is_regular_file(beside / "catalogue.xml", ec)) return beside.string();
#ifdef DAZZLE_CONTENT_BUILD_DIR
  return DAZZLE_CONTENT_BUILD_DIR;
#else
  return beside.string();
#endif
}

void GameApp::RegisterAllComponents() {
  engine::Engine::RegisterComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  RegisterGameComponents();
}

namespace {

// The start-up's content check, made on a thread of its own while the display starts.
struct CheckOutcome {
  bool Ok = false;
  int Files = 0;
  long long Ms = 0;
  std::string Error;
};

CheckOutcome RunCheck() {
  CheckOutcome out;
  auto started = std::chrono::steady_clock::now();
  ContentCheck::Result check = ContentCheck::Run();
  StylingCheck::Result styling = StylingCheck::Run();
  check.Faults.insert(check.Faults.end(), styling.Faults.begin(), styling.Faults.end());
  out.Ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  out.Ok = check.Ok();
  out.Files = check.Files;
  // Every fault at once, so an author mends them in one go; the first leads the message.
  for (const std::string& fault : check.Faults) out.Error += (out.Error.empty() ? "" : "\n") + fault;
  return out;
}

bool Report(const CheckOutcome& _outcome, std::string& _error) {
  if (!_outcome.Ok) {
    _error = _outcome.Error;
    return false;
  }
  engine::Log::Info("Checked " + Extensions::Color(std::to_string(_outcome.Files), "cyan") + " scenes and templates in " +
                    Extensions::Color(std::to_string(_outcome.Ms), "cyan") + "ms");
  return true;
}

// What Prepare started, for Start to take over.
struct Prepared {
  std::string ContentDir;
  std::string Error;  // the catalogue could not be read
  std::future<CheckOutcome> Check;
};
Prepared& P() {
  static Prepared p;
  return p;
}

}  // namespace

bool GameApp::CheckContent(std::string& _error) { return Report(RunCheck(), _error); }

void GameApp::Prepare(const std::string& _contentDir) {
  Prepared& p = P();
  p = Prepared{};
  p.ContentDir = _contentDir;
  RegisterAllComponents();
  try {
    engine::Assets::Init(_contentDir);
    const engine::AssetEntry* main = engine::Assets::GetCatalogue().Find(MAIN_SCENE);
    if (!main || main->Type != engine::AssetType::Scene) return;  // Start says so
    // The check only reads (files, the catalogue, the component types), so it runs on a worker beside
    // the decoding (no thread of its own: a browser page has only the workers it started with). A pool
    // without threads would run it only between frames: it checks in Start instead.
    if (engine::WorkerPool::Shared().Threads() > 0) {
      auto promise = std::make_shared<std::promise<CheckOutcome>>();
      p.Check = promise->get_future();
      engine::WorkerPool::Shared().Submit([promise] {
        try {
          promise->set_value(RunCheck());
        } catch (...) {
          promise->set_exception(std::current_exception());
        }
      });
    }
    TransitionManager::PrefetchFirstScene(main->File);
  } catch (const std::exception& e) {
    p.Error = e.what();
  }
}

static bool StartPrepared(const std::string& _contentDir, Prepared& _prepared, std::string& _error) {
  // The check ran beside the display's start; it is waited for here in any case, so that it never
  // outlives a start-up that stops.
  std::optional<CheckOutcome> check;
  if (_prepared.Check.valid()) {
    try {
      check = _prepared.Check.get();
    } catch (const std::exception& e) {
      _error = e.what();
      return false;
    }
  }
  if (!_prepared.Error.empty()) {
    _error = _prepared.Error;
    return false;
  }
  engine::DataFolder::Result data = engine::DataFolder::Resolve();
  if (!data) {
    _error = data.Error;
    return false;
  }
  DataSettings::SetDataFolder(data.Folder);
  try {
    const engine::AssetEntry* main = engine::Assets::GetCatalogue().Find(MAIN_SCENE);
    if (!main || main->Type != engine::AssetType::Scene) {
      _error = "the content in " + _contentDir + " has no scene named " + MAIN_SCENE;
      return false;
    }
    // Broken scenes and templates stop the start-up here, before any manager runs, rather than leaving
    // the game on a blank or locked screen when the file is first needed.
    if (!Report(check ? *check : RunCheck(), _error)) return false;
    // The managers' creation steps run here; a malformed authored table stops the start-up.
    engine::SceneDocument::Load(main->File)->InstantiateInto(engine::SceneManager::MainScene());
    // Changes to the mode select hold the shared art its controller loads, so it decodes with the scene's.
    TransitionManager::HoldForController("ModeSelectManager", ModeSelectManager::SheetsToHold());
    // The first scene's sheets are decoding on the workers since Prepare, and the scene is built at the
    // start of the first frame, so the first frame shown has its art.
    TransitionManager::LoadFirstScene();
  } catch (const std::exception& e) {
    _error = e.what();
    return false;
  }
  return true;
}

bool GameApp::Start(const std::string& _contentDir, std::string& _error) {
  if (P().ContentDir != _contentDir) Prepare(_contentDir);
  Prepared prepared = std::move(P());
  P() = Prepared{};
  bool started = StartPrepared(_contentDir, prepared, _error);
  if (!started) {
    // What the prefetch started ends here, not in the middle of the shutdown.
    TransitionManager::DropPrefetch();
    engine::WorkerPool::Shared().WaitIdle();
  }
  return started;
}

void GameApp::Stop() {
  // A start-up that stopped before Start (or never ran it) still has a check and loads going.
  if (P().Check.valid()) P().Check.wait();
  P() = Prepared{};
  TransitionManager::DropPrefetch();
  // Loads still running on the workers end first: they write into the asset system being shut down.
  engine::WorkerPool::Shared().WaitIdle();
  engine::SceneManager::Shutdown();
  engine::Assets::Shutdown();
}

}  // namespace game
