#pragma once
// GameObject: a node of the scene tree with a name, an active flag, ordered children, one RectTransform
// and its components. The scene owns root objects; an object owns its children and components.
//
// Sections: creation and destruction; activity; hierarchy; components; lookup.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // --- creation and destruction ---
  // A new active object under _parent (local values at their defaults), or a root of the active scene.
  static GameObject* Create(std::string _name, GameObject* _parent = nullptr);
  // A new root object of a given scene.
  static GameObject* CreateInScene(std::string _name, Scene* _scene);
  // Destroyed at the end of the frame (children and components with it). Safe to call twice.
  static void Destroy(GameObject* _object);
  static void Destroy(Component* _component);
  // Destroyed now. Re-entrant destruction is refused, never undefined: called on an object that is
  // already being destroyed (from its own OnDestroy, or a child's) it logs and does nothing, the object
  // is on its way out; called while the object's subtree is being activated, deactivated or destroyed
  // (from an Awake or OnDisable of its own) it logs and destroys at the end of the frame instead.
  static void DestroyImmediate(GameObject* _object);
  // Runs the destructions that Destroy() deferred (the frame loop calls this last).
  static void FlushDestroyed();
  // Whether a Destroy() waits for the end of a frame.
  static bool HasPendingDestroy();
  bool IsDestroying() const { return destroying; }

  // --- activity ---
  const std::string& Name() const { return name; }
  void SetName(std::string _name) { name = std::move(_name); }
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool _active);

  // --- hierarchy ---
  GameObject* Parent() const { return parent; }
  const std::vector<GameObject*>& Children() const { return children; }
  int ChildCount() const { return int(children.size()); }
  GameObject* GetChild(int _i) const { return children[size_t(_i)]; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int _index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Moves under _parent (nullptr: a root of this object's scene). _keepWorld keeps the world placement
  // (position, rotation, scale); otherwise the local values are kept.
  void SetParent(GameObject* _parent, bool _keepWorld = true);
  bool IsChildOf(const GameObject* _ancestor) const;
  Scene* GetScene() const { return scene; }
  // Path from the root: "Canvas/Panel/Start".
  std::string Path() const;

  RectTransform* Transform() const { return transform; }

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... _args) {
    auto c = std::make_unique<T>(std::forward<Args>(_args)...);
    T* raw = c.get();
    AddComponentRaw(std::move(c));
    return raw;
  }
  // Adds a component made elsewhere (the scene loader's factories).
  Component* AddComponentRaw(std::unique_ptr<Component> _c);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (!c->destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
      if (!c->destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive objects only when _includeInactive.
  template <class T>
  T* GetComponentInChildren(bool _includeInactive = false) const {
    if (!_includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children)
      if (T* t = child->GetComponentInChildren<T>(_includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& _out, bool _includeInactive = false) const {
    if (!_includeInactive && !activeInHierarchy) return;
    for (auto& c : components)
      if (!c->destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) _out.push_back(t);
    for (GameObject* child : children) child->GetComponentsInChildren(_out, _includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // --- lookup ---
  // A descendant by relative path ("Panel/Start"); nullptr when there is none.
  GameObject* Find(std::string_view _path) const;
  // The first direct child with this name.
  GameObject* FindChild(std::string_view _name) const;


 private:
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend class ComponentSystem;
  friend class SceneDocument;

  GameObject(std::string _name, Scene* _scene);
  void RefreshActive(bool _parentActive);
  void DetachFromParent();
  void SetSceneRecursive(Scene* _scene);
  void MarkDestroying();
  void DestroyNow();

  std::string name;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool destroying = false;
  GameObject* parent = nullptr;
  Scene* scene = nullptr;
  RectTransform* transform = nullptr;
  std::vector<GameObject*> children;  // owned
  std::vector<std::unique_ptr<Component>> components;
};

template <void (Component::*CALL)()>
void Component::Run(const char* _name, Guard::Policy _policy) {
  ObjectId self = Id();
  Guard::Scope scope(self);
  Guard::CallComponent(self, _name, [this] { (this->*CALL)(); }, _policy);
}

template <class T>
T* Component::GetComponent() const {
  return owner ? owner->GetComponent<T>() : nullptr;
}

template <class T>
bool ObjectRef<T>::Bind(GameObject* _object) {
  if constexpr (std::is_same_v<T, GameObject>) {
    ref = Ref<GameObject>(_object);
    return _object != nullptr;
  } else {
    T* c = _object ? _object->GetComponent<T>() : nullptr;
    ref = Ref<T>(c);
    return c != nullptr;
  }
}

template <class T>
GameObject* ObjectRef<T>::Target() const {
  if constexpr (std::is_same_v<T, GameObject>) {
    return ref.Get();
  } else {
    T* c = ref.Get();
    return c ? c->Owner() : nullptr;
  }
}

template <class T>
const std::type_info& ObjectRef<T>::ExpectedType() const {
  return typeid(T);
}

}  // namespace engine
