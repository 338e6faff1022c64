// The order of canvas roots, kept between calls: after every kind of change to the roots or their
// sorting orders it must match the order worked out from scratch.
#include "engine/render/Canvas.h"

#include <algorithm>
#include <functional>

#include "engine/render/RenderComponents.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

// The order from scratch: every root of every scene, stably by sorting order.
std::vector<GameObject*> FromScratch() {
  std::vector<GameObject*> all;
  for (Scene* s : SceneManager::Scenes())
    for (GameObject* r : s->RootObjects()) all.push_back(r);
  std::stable_sort(all.begin(), all.end(), [](GameObject* a, GameObject* b) { return Canvas::OrderOf(a) < Canvas::OrderOf(b); });
  return all;
}

std::vector<std::string> Names(const std::vector<GameObject*>& _roots) {
  std::vector<std::string> out;
  for (GameObject* r : _roots) out.push_back(r->Name());
  return out;
}

class CanvasOrder : public CoreFixture {
 protected:
  GameObject* Root(const std::string& _name, int _order) {
    GameObject* o = GameObject::Create(_name);
    o->AddComponent<Canvas>()->SetSortingOrder(_order);
    return o;
  }
};

}  // namespace

TEST_F(CanvasOrder, FollowsEveryChangeOfRootsAndSortingOrders) {
  GameObject* back = Root("Back", 0);
  GameObject* panels = Root("Panels", 50);
  GameObject* plain = GameObject::Create("Plain");  // no canvas: order 0, after Back in scene order
  GameObject* fader = Root("Fader", 100);
  ASSERT_EQ(Names(Canvas::DrawOrder()), (std::vector<std::string>{"Back", "Plain", "Panels", "Fader"}));

  AddScene("Game", "<Scene><Object name=\"Game Root\"/><Object name=\"Game Top\"><Canvas sortingOrder=\"60\"/></Object></Scene>");
  RegisterRenderComponents();
  struct Step {
    const char* What;
    std::function<void()> Change;
  } steps[] = {
      {"a sorting order raised", [&] { panels->GetComponent<Canvas>()->SetSortingOrder(200); }},
      {"a sorting order lowered below the rest", [&] { fader->GetComponent<Canvas>()->SetSortingOrder(-5); }},
      {"a root created", [&] { Root("New", 10); }},
      {"a root destroyed", [&] { GameObject::DestroyImmediate(plain); }},
      {"roots reordered in their scene", [&] { back->SetAsLastSibling(); }},
      {"a canvas added to a plain root", [&] { GameObject::Create("Late")->AddComponent<Canvas>()->SetSortingOrder(-10); }},
      {"a scene loaded", [&] { SceneManager::LoadSceneAsync("Game"), Frames(1); }},
      {"a root moved under another", [&] { back->SetParent(fader); }},
      {"a scene unloaded", [&] { SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Game")), Frames(1); }},
  };
  for (const Step& s : steps) {
    s.Change();
    Canvas::DrawOrder();  // asked twice, as drawing and a touch in one frame would
    EXPECT_EQ(Names(Canvas::DrawOrder()), Names(FromScratch())) << "after " << s.What;
  }
  std::vector<GameObject*> copy{nullptr};
  Canvas::RootsInDrawOrder(copy);
  EXPECT_EQ(copy, Canvas::DrawOrder()) << "the copy replaces what the vector held";
}
