#include "game/GameApp.h"

#include <chrono>
#include <filesystem>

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

bool GameApp::CheckContent(std::string& _error) {
  auto started = std::chrono::steady_clock::now();
  ContentCheck::Result check = ContentCheck::Run();
  StylingCheck::Result styling = StylingCheck::Run();
  check.Faults.insert(check.Faults.end(), styling.Faults.begin(), styling.Faults.end());
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  if (check.Ok()) {
    engine::Log::Info("Checked " + Extensions::Color(std::to_string(check.Files), "cyan") + " scenes and templates in " +
                      Extensions::Color(std::to_string(ms), "cyan") + "ms");
    return true;
  }
  // Every fault at once, so an author mends them in one go; the first leads the message.
  _error.clear();
  for (const std::string& fault : check.Faults) _error += (_error.empty() ? "" : "\n") + fault;
  return false;
}

bool GameApp::Start(const std::string& _contentDir, std::string& _error) {
  RegisterAllComponents();
  engine::DataFolder::Result data = engine::DataFolder::Resolve();
  if (!data) {
    _error = data.Error;
    return false;
  }
  DataSettings::SetDataFolder(data.Folder);
  try {
    engine::Assets::Init(_contentDir);
    const engine::AssetEntry* main = engine::Assets::GetCatalogue().Find(MAIN_SCENE);
    if (!main || main->Type != engine::AssetType::Scene) {
      _error = "the content in " + _contentDir + " has no scene named " + MAIN_SCENE;
      return false;
    }
    // Broken scenes and templates stop the start-up here, before any manager runs, rather than leaving
    // the game on a blank or locked screen when the file is first needed.
    if (!CheckContent(_error)) return false;
    // The managers' creation steps run here; a malformed authored table stops the start-up.
    engine::SceneDocument::Load(main->File)->InstantiateInto(engine::SceneManager::MainScene());
    // Changes to the mode select hold the shared art its controller loads, so it decodes with the scene's.
    TransitionManager::HoldForController("ModeSelectManager", ModeSelectManager::SheetsToHold());
    // The first scene's sheets start decoding on the workers now, and the scene is built at the start of
    // the first frame, so the first frame shown has its art.
    TransitionManager::LoadFirstScene();
  } catch (const std::exception& e) {
    _error = e.what();
    return false;
  }
  return true;
}

void GameApp::Stop() {
  // Loads still running on the workers end first: they write into the asset system being shut down.
  engine::WorkerPool::Shared().WaitIdle();
  engine::SceneManager::Shutdown();
  engine::Assets::Shutdown();
}

}  // namespace game
