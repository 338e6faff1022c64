/*
 * Runs the life of scene objects: creation, activation, re-parenting, lookup and destruction, with
 * their components' callbacks. RefreshActive is the centre: SetActive, SetParent and, outside a
 * build, creation end in it, and it wakes, enables or disables components down the tree and tells
 * ComponentSystem who is live. Destroy only queues, and FlushDestroyed empties the queues later;
 * DestroyImmediate acts at once unless the Busy stack shows a walk it would disturb. Callbacks can
 * re-enter much of this, so flags are set before a callback runs and checked again after it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Activity.h"
#include "engine/core/ComponentSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

std::vector<Ref<GameObject>>& PendingDestroy() {
  static std::vector<Ref<GameObject>> pending;
  return pending;
}
std::vector<Ref<Component>>& PendingComponentDestroy() {
  static std::vector<Ref<Component>> pending;
  return pending;
}

// Objects whose lifecycle walk is under way, innermost last: activation or deactivation, a component
// being added or destroyed, and destruction itself (TearingDown). Freeing one of them, or an ancestor of
// one, while its walk runs would pull the memory from under that walk, so DestroyImmediate looks here.
struct BusyEntry {
  const GameObject* Object;
  bool TearingDown;
};

std::vector<BusyEntry>& Busy() {
  static std::vector<BusyEntry> busy;
  return busy;
}

class BusyScope {
 public:
  BusyScope(const GameObject* _object, bool _tearingDown) { Busy().push_back({_object, _tearingDown}); }
  ~BusyScope() { Busy().pop_back(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

// While the scene loader builds a file, new objects stay dormant until it activates them.
int& BuildDepth() {
  static int depth = 0;
  return depth;
}

}  // namespace

// --- Component ---

RectTransform* Component::Transform() const { return owner ? owner->Transform() : nullptr; }

const std::string& Component::Name() const {
  static const std::string none;
  return owner ? owner->Name() : none;
}

// live is set before OnEnable and cleared before OnDisable, so this is already true inside the
// first and false inside the second.
bool Component::IsActiveAndEnabled() const { return live; }

std::string Component::AuthoredAt() const {
  return authoredFile ? *authoredFile + ":" + std::to_string(authoredLine) : std::string();
}

std::string Component::AuthoredSuffix() const { return authoredFile ? " (in " + AuthoredAt() + ")" : std::string(); }

void detail::SetAuthoredAt(Component* _c, const std::string* _file, int _line) {
  _c->authoredFile = _file;
  _c->authoredLine = _line;
}

void Component::SetEnabled(bool _enabled) {
  if (enabled == _enabled) return;
  enabled = _enabled;
  // On an inactive object only the flag changes; RefreshActive reads it when the object next
  // becomes active.
  if (!owner || !owner->ActiveInHierarchy() || destroyed) return;
  if (enabled && awoken && !live) {
    live = true;
    ComponentSystem::BecameLive(this);
    Run<&Component::OnEnable>("OnEnable", Guard::Policy::Activation);
  } else if (!enabled && live) {
    live = false;
    ComponentSystem::LeftLive(this);
    Run<&Component::OnDisable>("OnDisable");
  }
}

// --- GameObject: creation and destruction ---

GameObject::GameObject(std::string _name, Scene* _scene) : name(std::move(_name)), scene(_scene) {
  // Made here and not through AddComponentRaw, so it is components[0] from the start and transform
  // can be a plain pointer to it. It is woken with the others by RefreshActive.
  auto rt = std::make_unique<RectTransform>();
  transform = rt.get();
  rt->owner = this;
  rt->typeName = "RectTransform";
  components.push_back(std::move(rt));
}

// Frees the components through their unique_ptr. Children are plain pointers and are not freed
// here, which is why removal goes through DestroyNow.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string _name, GameObject* _parent) {
  Scene* scene = _parent ? _parent->scene : SceneManager::ActiveScene();
  auto* o = new GameObject(std::move(_name), scene);
  if (_parent) {
    o->parent = _parent;
    _parent->children.push_back(o);
  } else if (scene) {
    scene->AddRoot(o);
  }
  // During a build the object stays inactive, and components added to it are stored without Awake
  // until RefreshActive reaches it.
  if (BuildDepth() == 0) o->RefreshActive(_parent ? _parent->activeInHierarchy : true);
  return o;
}

GameObject* GameObject::CreateInScene(std::string _name, Scene* _scene) {
  auto* o = new GameObject(std::move(_name), _scene);
  if (_scene) _scene->AddRoot(o);
  if (BuildDepth() == 0) o->RefreshActive(true);
  return o;
}

void GameObject::MarkDestroying() {
  destroying = true;
  for (GameObject* c : children) c->MarkDestroying();
}

void GameObject::Destroy(GameObject* _object) {
  if (!_object || _object->destroying) return;
  // Marking the whole subtree makes a later Destroy of a descendant return at once, so one queue
  // entry stands for all of them.
  _object->MarkDestroying();
  PendingDestroy().emplace_back(_object);
}

void GameObject::Destroy(Component* _component) {
  if (!_component || _component->destroyed) return;
  if (dynamic_cast<RectTransform*>(_component)) return;  // the rectangle lives as long as its object
  PendingComponentDestroy().emplace_back(_component);
}

// Re-entrant destruction is refused, never undefined: an object that is already being destroyed (a
// component's OnDestroy destroying its own object or an ancestor) stays on its way out, and one whose
// subtree is in the middle of a lifecycle walk goes at the end of the frame instead.
void GameObject::DestroyImmediate(GameObject* _object) {
  if (!_object) return;
  // With A/B/C and only B being torn down, a call for B or C stops here because B's teardown frees
  // both; a call for A passes to the next loop and is queued.
  for (const BusyEntry& b : Busy())
    if (b.TearingDown && (b.Object == _object || _object->IsChildOf(b.Object))) {
      Log::Error("DestroyImmediate of " + _object->Path() + " refused: it is already being destroyed");
      return;
    }
  for (const BusyEntry& b : Busy())
    if (b.Object == _object || b.Object->IsChildOf(_object)) {
      Log::Error("DestroyImmediate of " + _object->Path() +
                 " deferred to the end of the frame: it is being activated, deactivated or destroyed");
      Destroy(_object);
      return;
    }
  _object->DestroyNow();
}

bool GameObject::HasPendingDestroy() { return !PendingDestroy().empty() || !PendingComponentDestroy().empty(); }

void GameObject::FlushDestroyed() {
  // Destroying can request more destruction (OnDestroy of a component); run until nothing is left.
  auto& comps = PendingComponentDestroy();
  auto& objs = PendingDestroy();
  while (!comps.empty() || !objs.empty()) {
    std::vector<Ref<Component>> cbatch;
    // Swapped out first, so that requests made by callbacks land in the emptied list and wait for
    // the next round instead of growing the one being walked.
    cbatch.swap(comps);
    for (auto& ref : cbatch) {
      Component* c = ref.Get();
      if (!c || c->destroyed) continue;
      GameObject* owner = c->owner;
      c->destroyed = true;
      {
        // Holds the owner in place: a callback calling DestroyImmediate on it is deferred or
        // refused, so owner is still valid for the erase below.
        BusyScope busy(owner, false);
        if (c->live) {
          c->live = false;
          ComponentSystem::LeftLive(c);
          c->Run<&Component::OnDisable>("OnDisable");
        }
        if (c->awoken) c->Run<&Component::OnDestroy>("OnDestroy", Guard::Policy::LogOnly);
        ComponentSystem::NotifyDestroyed(c->Key());
      }
      auto it = std::find_if(owner->components.begin(), owner->components.end(),
                             [&](auto& p) { return p.get() == c; });
      if (it != owner->components.end()) owner->components.erase(it);
    }
    std::vector<Ref<GameObject>> obatch;
    obatch.swap(objs);
    for (auto& ref : obatch)
      if (GameObject* o = ref.Get()) o->DestroyNow();
  }
}

// Disables the whole subtree (parent first), then tells every awoken component it is destroyed, then
// frees the subtree. Listeners (tweens) hear every object and component key.
void GameObject::DestroyNow() {
  {
    BusyScope busy(this, true);
    MarkDestroying();
    if (activeInHierarchy) {
      activeSelf = false;
      RefreshActive(false);
    }
    // Walked by index because OnDestroy may add components, which can reallocate the list; the new
    // ones are reached too. Only awoken components hear OnDestroy, but the keys of the others are
    // announced as well.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->destroyed) continue;
      c->destroyed = true;
      if (c->awoken) c->Run<&Component::OnDestroy>("OnDestroy", Guard::Policy::LogOnly);
      ComponentSystem::NotifyDestroyed(c->Key());
    }
    while (!children.empty()) children.back()->DestroyNow();
    ComponentSystem::NotifyDestroyed(Key());
  }
  // Leaving the parent's list is what advances the parent's loop over children.back(); it must
  // come before the delete, or that list would hold a freed pointer.
  DetachFromParent();
  delete this;
}

// --- activity ---

void GameObject::SetActive(bool _active) {
  if (activeSelf == _active) return;
  activeSelf = _active;
  RefreshActive(parent ? parent->activeInHierarchy : true);
}

void GameObject::RefreshActive(bool _parentActive) {
  bool now = _parentActive && activeSelf;
  // An unchanged state ends the walk, so an object switched off by its own flag shields its whole
  // subtree when a parent is activated.
  if (now == activeInHierarchy) return;
  BusyScope busy(this, false);
  activeInHierarchy = now;
  if (now) {
    // Outside a build, a component added by an Awake is woken inside AddComponentRaw, as
    // activeInHierarchy is already true; the loop then reaches it, finds it awoken and passes over
    // it if live. The loop also ends if a callback deactivates the object.
    for (size_t i = 0; i < components.size() && activeInHierarchy; ++i) {
      Component* c = components[i].get();
      if (c->destroyed) continue;
      if (!c->awoken) {
        c->awoken = true;
        c->Run<&Component::Awake>("Awake", Guard::Policy::Activation);
      }
      // Asked again after Awake, which may have disabled the component, deactivated the object, or
      // made the component live already by switching enabled off and on.
      if (c->enabled && !c->live && activeInHierarchy && !c->destroyed) {
        c->live = true;
        ComponentSystem::BecameLive(c);
        c->Run<&Component::OnEnable>("OnEnable", Guard::Policy::Activation);
      }
    }
  } else {
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->live) {
        c->live = false;
        ComponentSystem::LeftLive(c);
        c->Run<&Component::OnDisable>("OnDisable");
      }
    }
  }
  // A callback may have flipped activity again; children follow the state as it is now.
  std::vector<GameObject*> snapshot = children;
  // The copy keeps the walk valid when callbacks change children; an entry no longer in the list
  // may have been moved or freed, so its pointer is compared before it is used.
  for (GameObject* child : snapshot)
    if (std::find(children.begin(), children.end(), child) != children.end())
      child->RefreshActive(activeInHierarchy);
}

// --- hierarchy ---

int GameObject::GetSiblingIndex() const {
  const std::vector<GameObject*>& list = parent ? parent->children : scene->roots;
  auto it = std::find(list.begin(), list.end(), this);
  return int(it - list.begin());
}

void GameObject::SetSiblingIndex(int _index) {
  std::vector<GameObject*>& list = parent ? parent->children : scene->roots;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped against the list without this object: with four siblings in total, 9 becomes 3, the
  // last place, and -2 becomes 0.
  size_t at = std::min(size_t(std::max(_index, 0)), list.size());
  list.insert(list.begin() + long(at), this);
  RectTransform::version++;
  Activity::MarkChanged();  // siblings draw in order
}

bool GameObject::IsChildOf(const GameObject* _ancestor) const {
  for (const GameObject* o = parent; o; o = o->parent)
    if (o == _ancestor) return true;
  return false;
}

void GameObject::DetachFromParent() {
  if (parent) {
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent = nullptr;
  } else if (scene) {
    scene->RemoveRoot(this);
  }
}

void GameObject::SetSceneRecursive(Scene* _scene) {
  scene = _scene;
  for (GameObject* c : children) c->SetSceneRecursive(_scene);
}

void GameObject::SetParent(GameObject* _parent, bool _keepWorld) {
  if (_parent == this || (_parent && _parent->IsChildOf(this))) return;  // no cycles
  Affine2 world = transform->LocalToWorldMatrix();
  Scene* targetScene = _parent ? _parent->scene : scene;
  DetachFromParent();
  if (_parent) {
    parent = _parent;
    _parent->children.push_back(this);
  } else {
    targetScene->AddRoot(this);
  }
  if (targetScene != scene) SetSceneRecursive(targetScene);
  transform->MarkDirty();
  if (_keepWorld) {
    // Express the old world placement in the new parent's space.
    Affine2 parentWorld = _parent ? _parent->transform->LocalToWorldMatrix() : Affine2{};
    if (!_parent) {
      // A root's space has its origin at the canvas centre: on a 1000 by 600 canvas, a world x of
      // 700 becomes a local x of 200.
      Vector2 c = Screen::CanvasSize() * 0.5f;
      parentWorld = Affine2::Trs(c, 0, {1, 1});
    }
    // Solves parentWorld * local = world. The matrix covers only the plane, so z scale and z
    // position are carried over unchanged.
    Affine2 local = parentWorld.Inverse() * world;
    Vector2 s = local.Scale();
    transform->localRotation = local.RotationDegrees();
    transform->localScale = {s.x, s.y, transform->localScale.z};
    transform->MarkDirty();
    transform->SetLocalPosition({local.tx, local.ty, transform->localZ});
  }
  RefreshActive(parent ? parent->activeInHierarchy : true);
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* o = parent; o; o = o->parent) p = o->name + "/" + p;
  return p;
}

// --- components ---

Component* GameObject::AddComponentRaw(std::unique_ptr<Component> _c) {
  Component* c = _c.get();
  c->owner = this;
  components.push_back(std::move(_c));
  // On an inactive object, or during a build, the component is only stored and RefreshActive wakes
  // it later.
  if (activeInHierarchy && BuildDepth() == 0) {
    BusyScope busy(this, false);
    c->awoken = true;
    c->Run<&Component::Awake>("Awake", Guard::Policy::Activation);
    if (c->enabled && activeInHierarchy && !c->live && !c->destroyed) {
      c->live = true;
      ComponentSystem::BecameLive(c);
      c->Run<&Component::OnEnable>("OnEnable", Guard::Policy::Activation);
    }
  }
  return c;
}

// --- lookup ---

GameObject* GameObject::FindChild(std::string_view _name) const {
  for (GameObject* c : children)
    if (c->name == _name) return c;
  return nullptr;
}

GameObject* GameObject::Find(std::string_view _path) const {
  const GameObject* at = this;
  while (!_path.empty() && at) {
    // One name is taken per round: "a/b" looks for a, then for b below it. The first child named a
    // is final, so a second one is not tried when b is missing. An empty path returns this object.
    size_t slash = _path.find('/');
    std::string_view part = _path.substr(0, slash);
    at = at->FindChild(part);
    _path = slash == std::string_view::npos ? std::string_view{} : _path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

}  // namespace engine

// Build-depth access for the scene loader.
namespace engine::detail {
// Calls must be paired with EndBuild: while the depth stays above 0, Create and AddComponentRaw
// wake nothing. Ending a build wakes nothing by itself.
void BeginBuild() { ++BuildDepth(); }
void EndBuild() { --BuildDepth(); }
}  // namespace engine::detail
