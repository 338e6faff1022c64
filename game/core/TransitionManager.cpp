#include "game/core/TransitionManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <pugixml.hpp>

#include "engine/assets/AssetHold.h"
#include "engine/assets/Assets.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameScene.h"
#include "game/core/InputBlock.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {

void TransitionManager::Visit(engine::FieldVisitor& _v) {
  Singleton::Visit(_v);
  _v.Field("sceneToLoadOnStart", sceneToLoadOnStart);
}

void TransitionManager::Awake() {
  if (!SingletonAwake()) return;
  // A new manager starts with no scene of its own (one per process in the game; one per test in tests).
  loading = false;
  mainScene = nullptr;
  currentScene = nullptr;
  currentSceneName.clear();
  controllerSheets.clear();
}

void TransitionManager::Start() { LoadFirstScene(); }

void TransitionManager::LoadFirstScene() {
  TransitionManager* m = Instance();
  if (!m || m->firstSceneRequested) return;
  m->firstSceneRequested = true;
  mainScene = engine::SceneManager::ActiveScene();
  LoadScene(m->sceneToLoadOnStart, false, false).Forget();
  // The change holds the same sheets now (joining the loads in flight), so the prefetch can go.
  prefetched.reset();
}

void TransitionManager::PrefetchFirstScene(const std::string& _mainSceneFile) {
  pugi::xml_document doc;
  if (!doc.load_file(_mainSceneFile.c_str())) return;
  // The manager's field as the main scene file sets it (see Visit).
  pugi::xml_node manager = doc.find_node([](pugi::xml_node _n) { return std::string_view(_n.name()) == "TransitionManager"; });
  std::string first = manager.attribute("sceneToLoadOnStart").as_string();
  const engine::AssetEntry* scene = engine::Assets::GetCatalogue().Find(first);
  if (!scene || scene->Type != engine::AssetType::Scene) return;
  prefetched = std::make_unique<engine::AssetHold>(SheetsToHold(first));
}

void TransitionManager::HoldForController(const std::string& _componentType,
                                          std::vector<engine::AssetHold::Request> _sheets) {
  controllerSheets[_componentType] = std::move(_sheets);
}

std::vector<engine::AssetHold::Request> TransitionManager::SheetsToHold(const std::string& _sceneName) {
  const engine::AssetHold::SceneScan& scan = engine::AssetHold::Scan(_sceneName);
  std::vector<engine::AssetHold::Request> sheets = scan.Named;
  for (const auto& [type, more] : controllerSheets)
    if (scan.Elements.count(type))
      for (const engine::AssetHold::Request& r : more)
        if (std::find(sheets.begin(), sheets.end(), r) == sheets.end()) sheets.push_back(r);
  return sheets;
}

std::string TransitionManager::CurrentSceneName() { return currentScene ? currentSceneName : ""; }

// The input switches are not written here: the change's InputBlock sets them just before Loading turns
// true and lifts them just before it turns false.
void TransitionManager::SetLoading(bool _value) {
  loading = _value;
  if (_value) {
    loadStarted = std::chrono::steady_clock::now();
  } else {
    engine::Log::Info(Extensions::Color(CurrentSceneName(), "orange") + " loaded in " +
                      Extensions::Color(std::to_string(ElapsedMs()), "cyan") + "ms");
  }
  if (OnLoadingChanged.HasSubscribers()) OnLoadingChanged.Raise(_value);
}

long long TransitionManager::ElapsedMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - loadStarted).count();
}

engine::Task<> TransitionManager::LoadScene(std::string _sceneName, bool _loadingScreen, bool _transitionIntoLoading) {
  if (loading) co_return;
  // A name the content lacks is refused before input is blocked, so a mistyped button cannot lock the game.
  const engine::AssetEntry* scene = engine::Assets::GetCatalogue().Find(_sceneName);
  if (engine::Assets::GetCatalogue().Size() > 0 && (!scene || scene->Type != engine::AssetType::Scene))
    throw std::runtime_error("scene '" + _sceneName + "' is not part of the content");
  InputBlock block;
  SetLoading(true);
  // The sheets the next scene names start decoding now, side by side on the workers, and are held
  // through the release below: the sheets both scenes show are neither freed nor decoded again, and the
  // release still frees everything else the old scene used.
  engine::AssetHold sheets(SheetsToHold(_sceneName));
  // The record of the loading panel this change put up, so that exactly that entry is taken away.
  std::shared_ptr<FullscreenPanelData> loadingEntry;
  std::exception_ptr failure;
  try {
    auto loadingPanel = _loadingScreen ? PrefabManager::GetPrefab("Loading") : nullptr;
    if (_loadingScreen && !loadingPanel) {
      // Without its template the change still happens, uncovered, rather than leaving input locked.
      engine::Log::Error("No \"Loading\" panel template: changing scene without the loading panel");
      _loadingScreen = false;
    }
    if (_loadingScreen) {
      loadingEntry = std::make_shared<FullscreenPanelData>();
      loadingEntry->EnableBackground = !_transitionIntoLoading;
      if (_transitionIntoLoading)
        co_await PanelManager::TransitionPanelInto(loadingPanel, loadingEntry);
      else
        co_await PanelManager::AddPanel(loadingPanel, loadingEntry);
      block.Renew();  // the panel move lifted the switches when it ended
    }
    if (GameScene* s = GameScene::ActiveScene()) co_await s->_StopPoint();
    if (GameScene* s = GameScene::ActiveScene()) co_await s->_ExitPoint();
    if (currentScene) {
      auto unload = engine::SceneManager::UnloadSceneAsync(currentScene);
      while (!unload->IsDone) co_await engine::NextFrame();
      currentScene = nullptr;
      co_await engine::Assets::ReleaseUnused();
      // Frames go on while the last sheets decode (a loading panel keeps moving).
      co_await sheets.Ready();
    }
    // With nothing on screen yet (the first scene), the scene is asked for at once and its build waits
    // for the sheets still decoding, so that the first frame shows it.
    auto load = engine::SceneManager::LoadSceneAsync(_sceneName);
    while (!load->IsDone) co_await engine::NextFrame();
    sheets.LetGo();  // the scene's images hold what they show now
    if (load->Failed) throw std::runtime_error("cannot load scene '" + _sceneName + "': " + load->Error);
    currentScene = engine::SceneManager::GetSceneByName(_sceneName);
    currentSceneName = _sceneName;
    engine::SceneManager::SetActiveScene(currentScene);
    if (GameScene* s = GameScene::ActiveScene()) co_await s->_AwakePoint();
    if (GameScene* s = GameScene::ActiveScene()) co_await s->_StartPoint();
    if (loadingEntry) {
      co_await PanelManager::RemovePanel(loadingEntry);
      loadingEntry = nullptr;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Ended here rather than left locked: the failure is logged, the loading panel goes, and Loading turns
    // false (its subscribers hear it), so the back key, touches and a new change work again. Whatever the
    // failed step left (a scene half set up, no scene at all) stays as it is.
    co_await Abandon(_sceneName, failure, std::move(loadingEntry));
    block.Release();
    loading = false;
    if (OnLoadingChanged.HasSubscribers()) OnLoadingChanged.Raise(false);
    std::rethrow_exception(failure);
  }
  block.Release();
  SetLoading(false);
  if (GameScene* s = GameScene::ActiveScene()) s->_AfterLoadPoint().Forget();
}

// Logs a failed change and takes away the loading panel it put up.
engine::Task<> TransitionManager::Abandon(std::string _sceneName, std::exception_ptr _failure,
                                          std::shared_ptr<FullscreenPanelData> _loadingEntry) {
  std::string what = "a failure that is not a std::exception";
  try {
    std::rethrow_exception(_failure);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  engine::Log::Error("The change to " + Extensions::Color(_sceneName, "orange") + " failed after " +
                     Extensions::Color(std::to_string(ElapsedMs()), "cyan") + "ms: " + what);
  if (!_loadingEntry) co_return;
  try {
    co_await PanelManager::RemovePanel(_loadingEntry);
  } catch (const std::exception& e) {
    // The panel stack has made itself whole again; the change's own failure is the one to report.
    engine::Log::Error(std::string("The loading panel failed while closing: ") + e.what());
  }
}

void TransitionManager::MoveObjectToMainScene(engine::GameObject* _object) {
  if (mainScene) engine::SceneManager::MoveGameObjectToScene(_object, mainScene);
}

void TransitionManager::MoveObjectToCurrentScene(engine::GameObject* _object) {
  if (currentScene) engine::SceneManager::MoveGameObjectToScene(_object, currentScene);
}

}  // namespace game
