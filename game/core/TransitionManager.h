#pragma once
// TransitionManager: replaces the loaded game scene by another, with the loading panel if asked, running
// the controllers' points in order; loads the first scene; times every change. The sheets the next scene
// names decode ahead of it, on the workers, and are held through the change (engine::AssetHold).
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetHold.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct FullscreenPanelData;

class TransitionManager : public Singleton<TransitionManager> {
 public:
  // True from the start of a scene change to its end (the after-load point runs after it).
  static bool Loading() { return loading; }
  // Called with the new value each time Loading is set.
  static inline engine::Event<bool> OnLoadingChanged;
  static std::string CurrentSceneName();

  // Starts a scene change; a request while one runs is dropped. Completes when the change has finished
  // (before the after-load point finishes). Input is blocked by an InputBlock for the whole change. A
  // failing step ends the change there: the failure is logged, the loading panel taken away, input freed
  // and Loading false again (a new change can be made), and then the task fails.
  static engine::Task<> LoadScene(std::string _sceneName, bool _loadingScreen, bool _transitionIntoLoading);

  // Starts the change to the scene the manager loads first, once: from the start-up, before the first
  // frame, so that the first frame shows that scene; otherwise on the manager's first frame.
  static void LoadFirstScene();
  // Before the main scene exists (while the display starts): the sheets of the scene the main scene
  // file's manager loads first start decoding on the workers, held until LoadFirstScene's change holds
  // them itself. A file that cannot be read or names no first scene starts nothing (the start-up
  // reports it when it builds the main scene).
  static void PrefetchFirstScene(const std::string& _mainSceneFile);
  // Lets go of a prefetch that no change took over (a start-up that stopped).
  static void DropPrefetch() { prefetched.reset(); }

  // Sheets that a scene controller's code loads as its scene comes in (the atlases of its awake point),
  // by the controller's component type: a change to a scene with that controller holds them from its
  // start, so they decode beside the scene's own sheets rather than after the scene is built. A new
  // manager starts with none.
  static void HoldForController(const std::string& _componentType, std::vector<engine::AssetHold::Request> _sheets);

  static void MoveObjectToMainScene(engine::GameObject* _object);
  static void MoveObjectToCurrentScene(engine::GameObject* _object);

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static void SetLoading(bool _value);
  // What a change to the scene holds: the sheets its file names and those its controller loads.
  static std::vector<engine::AssetHold::Request> SheetsToHold(const std::string& _sceneName);
  static long long ElapsedMs();
  static engine::Task<> Abandon(std::string _sceneName, std::exception_ptr _failure,
                                std::shared_ptr<FullscreenPanelData> _loadingEntry);

  std::string sceneToLoadOnStart;
  bool firstSceneRequested = false;
  static inline bool loading = false;
  static inline engine::Scene* mainScene = nullptr;
  static inline engine::Scene* currentScene = nullptr;
  static inline std::string currentSceneName;
  static inline std::chrono::steady_clock::time_point loadStarted;
  static inline std::map<std::string, std::vector<engine::AssetHold::Request>> controllerSheets;
  static inline std::unique_ptr<engine::AssetHold> prefetched;
};

}  // namespace game
