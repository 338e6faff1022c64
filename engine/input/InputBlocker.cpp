/*
 * Builds a full-screen clear graphic on its own canvas and shows or hides it by switching the
 * owning object's active state, which the raycast walk checks before it looks at an object.
 */
#include "engine/input/InputBlocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"

namespace engine {

InputBlocker* InputBlocker::Create(Scene* _scene, const char* _name) {
  Scene* scene = _scene ? _scene : SceneManager::ActiveScene();
  GameObject* o = GameObject::CreateInScene(_name, scene);
  o->SetActive(false);
  o->AddComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);
  o->Transform()->Stretch();
  o->AddComponent<Graphic>()->SetColor(Color::Clear());
  // Added last, so Awake finds the graphic already there and adds no second one.
  return o->AddComponent<InputBlocker>();
}

// An authored blocker may lack its graphic; without one it would block nothing.
void InputBlocker::Awake() {
  if (!GetComponent<Graphic>()) Owner()->AddComponent<Graphic>()->SetColor(Color::Clear());
}

void InputBlocker::SetShown(bool _shown) { Owner()->SetActive(_shown); }

bool InputBlocker::IsShown() const { return Owner()->ActiveInHierarchy(); }

}  // namespace engine
