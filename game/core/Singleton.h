#pragma once
// Singleton<T>: base of the game's managers. One live instance per manager type, reached through
// Instance(); a second instance destroys its own object. A persistent manager's object survives scene
// unloads (it is moved into the resident main scene).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return instance.Get(); }
  bool persistent = false;

  void Visit(engine::FieldVisitor& _v) override { _v.Field("persistent", persistent); }

 protected:
  // The creation step. Derived managers call it first and stop when it returns false (a duplicate).
  bool SingletonAwake() {
    if (instance) {
      engine::GameObject::Destroy(Owner());
      return false;
    }
    instance = engine::Ref<T>(static_cast<T*>(this));
    if (persistent) {
      engine::GameObject* root = Owner();
      while (root->Parent()) root = root->Parent();
      engine::SceneManager::MoveGameObjectToScene(root, engine::SceneManager::MainScene());
    }
    return true;
  }
  void Awake() override { SingletonAwake(); }
  void OnDestroy() override {
    if (instance.Get() == static_cast<T*>(this)) instance.Reset();
  }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace game
