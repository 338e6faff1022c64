#pragma once
// Canvas: on a root object, orders whole trees against each other. Roots draw (and take touches) by
// ascending sortingOrder; equal orders keep scene order (main scene first) and then sibling order.
// The main scene's panels and fader sit on canvases above the game scene's.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Canvas : public Component {
 public:
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int _order) { sortingOrder = _order; }
  void Visit(FieldVisitor& _v) override { _v.Field("sortingOrder", sortingOrder); }

  // Root objects of all loaded scenes, back to front. Reuses _out's storage.
  static void RootsInDrawOrder(std::vector<GameObject*>& _out) {
    _out.clear();
    for (Scene* s : SceneManager::Scenes())
      for (GameObject* r : s->RootObjects()) _out.push_back(r);
    std::stable_sort(_out.begin(), _out.end(), [](GameObject* a, GameObject* b) { return OrderOf(a) < OrderOf(b); });
  }
  static int OrderOf(const GameObject* _root) {
    auto* c = _root->GetComponent<Canvas>();
    return c ? c->sortingOrder : 0;
  }

 private:
  int sortingOrder = 0;
};

}  // namespace engine
