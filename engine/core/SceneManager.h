#pragma once
// Loads scenes additively by name from content files, unloads them, and tracks the active scene (the one
// that receives newly created root objects).
//
// Loads and unloads are requested at any time and carried out by the frame loop at the start of the next
// frame (ProcessPending); the returned operation's IsDone is polled once per frame. A name the content
// does not have fails the load: IsDone with Failed and an Error that names it.
// A load that fails while part of the content is still arriving (LateContent) waits in the queue for
// it and is tried once more, so it ends as it would have with every file there.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class GameObject;

struct SceneOperation {
  bool IsDone = false;
  bool Failed = false;
  std::string Error;
  Scene* Result = nullptr;
};

class SceneManager {
 public:
  // Creates the resident main scene (named _mainName) and makes it active.
  static void Init(const std::string& _mainName = "Main");
  // Destroys every scene (tests, shutdown).
  static void Shutdown();

  static Scene* MainScene();
  static Scene* ActiveScene();
  static void SetActiveScene(Scene* _scene);
  static Scene* GetSceneByName(const std::string& _name);
  static const std::vector<Scene*>& Scenes();

  static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& _name);
  static std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene* _scene);
  // Moves a root object into another scene.
  static void MoveGameObjectToScene(GameObject* _object, Scene* _scene);

  // Where scene files come from: the name's file path, or nullopt when the content has no such scene.
  // Default: <content root>/scenes/<name>.xml when that file exists.
  using Resolver = std::function<std::optional<std::string>(const std::string&)>;
  static void SetResolver(Resolver _resolver);
  static void SetContentRoot(const std::string& _dir);

  // Carries out the requested loads and unloads (the frame loop calls this once per frame).
  static void ProcessPending();
  // Whether a load or unload waits for the next frame.
  static bool HasPending();

  // Finds an object by path across all loaded scenes.
  static GameObject* Find(const std::string& _path);
};

}  // namespace engine
