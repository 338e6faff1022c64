#include "game/core/TransitionManager.h"

#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameScene.h"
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
}

void TransitionManager::Start() {
  mainScene = engine::SceneManager::ActiveScene();
  LoadScene(sceneToLoadOnStart, false, false).Forget();
}

std::string TransitionManager::CurrentSceneName() { return currentScene ? currentSceneName : ""; }

void TransitionManager::SetLoading(bool _value) {
  loading = _value;
  GameManager::BlockKeys = _value;
  GameManager::SetBlockClicks(_value);
  if (_value) {
    loadStarted = std::chrono::steady_clock::now();
  } else {
    long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - loadStarted).count();
    engine::Log::Info(Extensions::Color(CurrentSceneName(), "orange") + " loaded in " +
                      Extensions::Color(std::to_string(ms), "cyan") + "ms");
  }
  if (OnLoadingChanged.HasSubscribers()) OnLoadingChanged.Raise(_value);
}

engine::Task<> TransitionManager::LoadScene(std::string _sceneName, bool _loadingScreen, bool _transitionIntoLoading) {
  if (loading) co_return;
  // A name the content lacks is refused before input is blocked, so a mistyped button cannot lock the game.
  const engine::AssetEntry* scene = engine::Assets::GetCatalogue().Find(_sceneName);
  if (engine::Assets::GetCatalogue().Size() > 0 && (!scene || scene->Type != engine::AssetType::Scene))
    throw std::runtime_error("scene '" + _sceneName + "' is not part of the content");
  SetLoading(true);
  auto loadingPanel = _loadingScreen ? PrefabManager::GetPrefab("Loading") : nullptr;
  if (_loadingScreen && !loadingPanel) {
    // Without its template the change still happens, uncovered, rather than leaving input locked.
    engine::Log::Error("No \"Loading\" panel template: changing scene without the loading panel");
    _loadingScreen = false;
  }
  if (_loadingScreen) {
    if (_transitionIntoLoading)
      co_await PanelManager::TransitionPanelInto(loadingPanel);
    else
      co_await PanelManager::AddPanel(loadingPanel);
    GameManager::BlockKeys = true;
    GameManager::SetBlockClicks(true);
  }
  if (GameScene* s = GameScene::ActiveScene()) co_await s->_StopPoint();
  if (GameScene* s = GameScene::ActiveScene()) co_await s->_ExitPoint();
  if (currentScene) {
    auto unload = engine::SceneManager::UnloadSceneAsync(currentScene);
    while (!unload->IsDone) co_await engine::NextFrame();
    currentScene = nullptr;
    co_await engine::Assets::ReleaseUnused();
  }
  auto load = engine::SceneManager::LoadSceneAsync(_sceneName);
  while (!load->IsDone) co_await engine::NextFrame();
  if (load->Failed) throw std::runtime_error("cannot load scene '" + _sceneName + "': " + load->Error);
  currentScene = engine::SceneManager::GetSceneByName(_sceneName);
  currentSceneName = _sceneName;
  engine::SceneManager::SetActiveScene(currentScene);
  if (GameScene* s = GameScene::ActiveScene()) co_await s->_AwakePoint();
  if (GameScene* s = GameScene::ActiveScene()) co_await s->_StartPoint();
  if (_loadingScreen) {
    co_await PanelManager::PopPanel();
    GameManager::BlockKeys = false;
    GameManager::SetBlockClicks(false);
  }
  SetLoading(false);
  if (GameScene* s = GameScene::ActiveScene()) s->_AfterLoadPoint().Forget();
}

void TransitionManager::MoveObjectToMainScene(engine::GameObject* _object) {
  if (mainScene) engine::SceneManager::MoveGameObjectToScene(_object, mainScene);
}

void TransitionManager::MoveObjectToCurrentScene(engine::GameObject* _object) {
  if (currentScene) engine::SceneManager::MoveGameObjectToScene(_object, currentScene);
}

}  // namespace game
