#pragma once
// Canvas: on a root object, orders whole trees against each other. Roots draw (and take touches) by
// ascending sortingOrder; equal orders keep scene order (main scene first) and then sibling order.
// The main scene's panels and fader sit on canvases above the game scene's.
#include <vector>

#include "engine/core/Activity.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Canvas : public Component {
 public:
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int _order) {
    if (_order == sortingOrder) return;
    sortingOrder = _order;
    Activity::MarkChanged();
  }
  void Visit(FieldVisitor& _v) override {
    _v.Field("sortingOrder", sortingOrder);
    Activity::MarkChanged();
  }

  // Root objects of all loaded scenes, back to front. The order is sorted again only when the roots or
  // their sorting orders differ from the last call's (checking is one walk of the roots, and allocates
  // nothing); otherwise the kept order is handed back. Drawing and raycasting ask on every frame and
  // every touch. The reference is valid until the next call, which only a change of the roots can move:
  // walkers of the order must not create, destroy or re-parent roots while they walk.
  static const std::vector<GameObject*>& DrawOrder() {
    Cache& c = TheCache();
    if (!SameRootsAs(c.Seen)) {
      c.Seen.clear();
      for (Scene* s : SceneManager::Scenes())
        for (GameObject* r : s->RootObjects()) c.Seen.push_back({r, OrderOf(r)});
      // Stable (equal orders keep scene order and then sibling order), in place in kept storage: an
      // insertion sort of the few roots there are allocates nothing, where std::stable_sort takes a buffer.
      c.Scratch.assign(c.Seen.begin(), c.Seen.end());
      for (size_t i = 1; i < c.Scratch.size(); ++i) {
        RootOrder e = c.Scratch[i];
        size_t j = i;
        for (; j > 0 && c.Scratch[j - 1].Order > e.Order; --j) c.Scratch[j] = c.Scratch[j - 1];
        c.Scratch[j] = e;
      }
      c.Sorted.clear();
      for (const RootOrder& e : c.Scratch) c.Sorted.push_back(e.Root);
    }
    return c.Sorted;
  }
  // The same order copied into _out, reusing its storage.
  static void RootsInDrawOrder(std::vector<GameObject*>& _out) {
    const std::vector<GameObject*>& order = DrawOrder();
    _out.assign(order.begin(), order.end());
  }
  static int OrderOf(const GameObject* _root) {
    auto* c = _root->GetComponent<Canvas>();
    return c ? c->sortingOrder : 0;
  }

 private:
  struct RootOrder {
    GameObject* Root;
    int Order;
  };
  struct Cache {
    std::vector<RootOrder> Seen;       // roots in scene order with their orders, as last sorted
    std::vector<RootOrder> Scratch;    // where they are sorted, kept for its storage
    std::vector<GameObject*> Sorted;   // the same roots back to front
  };
  static Cache& TheCache() {
    static Cache c;
    return c;
  }
  // The sorted order depends only on the roots in scene order and their sorting orders, so a root
  // destroyed and another made at its address, in its place with its order, sorts the same.
  static bool SameRootsAs(const std::vector<RootOrder>& _seen) {
    size_t i = 0;
    for (Scene* s : SceneManager::Scenes())
      for (GameObject* r : s->RootObjects()) {
        if (i == _seen.size() || _seen[i].Root != r || _seen[i].Order != OrderOf(r)) return false;
        ++i;
      }
    return i == _seen.size();
  }

  int sortingOrder = 0;
};

}  // namespace engine
