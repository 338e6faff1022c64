/*
 * Keeps the list of scenes and a queue of load and unload requests in one shared state. Requests
 * only join the queue and hand back an operation; ProcessPending later resolves names to paths,
 * builds or destroys the scenes and fills in those operations. Init has to run before any load,
 * because the first scene in the list is treated as the main one, which cannot be unloaded.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/platform/LateContent.h"

namespace engine {
namespace {

// An unload carries Target, a load leaves it null and goes by Name.
struct Pending {
  bool Load;
  std::string Name;
  Scene* Target;
  std::shared_ptr<SceneOperation> Op;
  // A load that failed while the rest of the content was arriving waits for it (Parked), then tries
  // once more (Retried).
  bool Parked = false;
  // Stays set once the load has been parked, so a second failure is final.
  bool Retried = false;
};

struct State {
  std::vector<Scene*> Scenes;  // owned; [0] is the main scene
  Scene* Active = nullptr;
  std::vector<Pending> Queue;
  SceneManager::Resolver Resolve;
  std::string ContentRoot = "content";
};

State& S() {
  static State s;
  return s;
}

std::optional<std::string> DefaultResolve(const std::string& _name) {
  std::filesystem::path p = std::filesystem::path(S().ContentRoot) / "scenes" / (_name + ".xml");
  // The error_code overload makes a file system error count as "no such scene" instead of
  // throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(p, ec)) return p.string();
  return std::nullopt;
}

std::string ErrorOf(std::exception_ptr _error) {
  try {
    std::rethrow_exception(_error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return Guard::UNKNOWN;
  }
}

// Ends only because destroying a root takes it out of the scene's list, which is read afresh on
// each pass.
void DestroyScene(Scene* _scene) {
  // Roots go in reverse so that sibling order does not matter to what is left.
  while (!_scene->RootObjects().empty()) GameObject::DestroyImmediate(_scene->RootObjects().back());
}

}  // namespace


void SceneManager::Init(const std::string& _mainName) {
  Shutdown();
  Scene* main = new Scene(_mainName);
  main->loaded = true;
  S().Scenes.push_back(main);
  S().Active = main;
}

void SceneManager::Shutdown() {
  State& s = S();
  for (auto it = s.Scenes.rbegin(); it != s.Scenes.rend(); ++it) {
    DestroyScene(*it);
    delete *it;
  }
  s.Scenes.clear();
  s.Active = nullptr;
  // Dropped requests are not completed: their operations keep IsDone false. The resolver and
  // content root survive a shutdown.
  s.Queue.clear();
}

Scene* SceneManager::MainScene() { return S().Scenes.empty() ? nullptr : S().Scenes[0]; }
Scene* SceneManager::ActiveScene() { return S().Active; }
void SceneManager::SetActiveScene(Scene* _scene) {
  if (_scene && std::find(S().Scenes.begin(), S().Scenes.end(), _scene) != S().Scenes.end()) S().Active = _scene;
}
const std::vector<Scene*>& SceneManager::Scenes() { return S().Scenes; }

Scene* SceneManager::GetSceneByName(const std::string& _name) {
  for (Scene* sc : S().Scenes)
    if (sc->Name() == _name) return sc;
  return nullptr;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& _name) {
  auto op = std::make_shared<SceneOperation>();
  S().Queue.push_back({true, _name, nullptr, op});
  return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene* _scene) {
  auto op = std::make_shared<SceneOperation>();
  // The name is copied now because the scene may be gone when the request is carried out, and the
  // error text needs it.
  S().Queue.push_back({false, _scene ? _scene->Name() : "", _scene, op});
  return op;
}

void SceneManager::MoveGameObjectToScene(GameObject* _object, Scene* _scene) {
  if (!_object || !_scene || _object->Parent() || _object->scene == _scene) return;
  _object->DetachFromParent();
  _scene->AddRoot(_object);
  _object->SetSceneRecursive(_scene);
}

void SceneManager::SetResolver(Resolver _resolver) { S().Resolve = std::move(_resolver); }
void SceneManager::SetContentRoot(const std::string& _dir) { S().ContentRoot = _dir; }

bool SceneManager::HasPending() { return !S().Queue.empty(); }

void SceneManager::ProcessPending() {
  State& s = S();
  if (s.Queue.empty()) return;
  std::vector<Pending> batch;
  // Requests made while the batch runs land in the emptied queue and wait for the next call,
  // leaving this loop's vector untouched.
  batch.swap(s.Queue);
  for (Pending& p : batch) {
    if (!p.Load) {
      auto it = std::find(s.Scenes.begin(), s.Scenes.end(), p.Target);
      // Target is only compared here, not dereferenced, so a null or already deleted scene fails
      // cleanly, as does the main scene.
      if (it == s.Scenes.end() || it == s.Scenes.begin()) {
        p.Op->Failed = true;
        p.Op->Error = "cannot unload scene " + p.Name;
      } else {
        DestroyScene(p.Target);
        s.Scenes.erase(std::find(s.Scenes.begin(), s.Scenes.end(), p.Target));
        if (s.Active == p.Target) s.Active = MainScene();
        delete p.Target;
      }
      p.Op->IsDone = true;
      continue;
    }
    if (p.Parked) {
      if (LateContent::Arriving()) {
        s.Queue.push_back(std::move(p));
        continue;
      }
      p.Parked = false;
      LateContent::NoteWaitEnded();
    }
    // What this attempt lacks may still be on its way; decided before it, as a file can arrive meanwhile.
    const bool mayWait = !p.Retried && LateContent::Arriving();
    // Moves p away, so the caller must continue at once. Example: a first failure sets both flags;
    // later calls requeue the load until arrival ends, then Parked clears, mayWait is false and
    // the outcome stands.
    auto park = [&s, &p] {
      LateContent::NoteWaiting();
      p.Parked = p.Retried = true;
      s.Queue.push_back(std::move(p));
    };
    std::optional<std::string> path = s.Resolve ? s.Resolve(p.Name) : DefaultResolve(p.Name);
    if (!path && mayWait) {
      park();
      continue;
    }
    if (!path) {
      p.Op->Failed = true;
      p.Op->Error = "scene '" + p.Name + "' is not part of the content";
      Log::Error(p.Op->Error);
      p.Op->IsDone = true;
      continue;
    }
    Scene* scene = new Scene(p.Name);
    // Listed before it is built, so lookups made by waking components can find it; a failure must
    // therefore take it out again.
    s.Scenes.push_back(scene);
    try {
      auto doc = SceneDocument::Load(*path);
      doc->InstantiateInto(scene);
      scene->loaded = true;
      p.Op->Result = scene;
    } catch (...) {
      DestroyScene(scene);
      s.Scenes.erase(std::find(s.Scenes.begin(), s.Scenes.end(), scene));
      delete scene;
      if (mayWait) {
        // The operation is left untouched and nothing is logged, so the requester just sees a load
        // still running.
        park();
        continue;
      }
      p.Op->Failed = true;
      p.Op->Error = ErrorOf(std::current_exception());
      Log::Error(std::string("loading scene '") + p.Name + "' failed: " + p.Op->Error);
    }
    p.Op->IsDone = true;
  }
}

GameObject* SceneManager::Find(const std::string& _path) {
  // Scenes are searched in list order, so the main scene wins when a path exists in several.
  for (Scene* sc : S().Scenes)
    if (GameObject* o = sc->Find(_path)) return o;
  return nullptr;
}

}  // namespace engine
