#include "engine/input/Raycaster.h"

#include "engine/core/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectMask.h"

namespace engine {
namespace {

// A masked subtree is skipped as a whole when the point is outside its mask, so deep scroll contents
// cost nothing to miss. Mask bounds are inclusive, like RectMask::Visible.
bool OutsideOwnMask(const GameObject* _o, Vector2 _world) {
  for (auto& c : _o->Components())
    if (auto* m = dynamic_cast<const RectMask*>(c.get()); m && m->Enabled()) {
      Rect r = m->WorldBounds();
      if (_world.x < r.x || _world.x > r.XMax() || _world.y < r.y || _world.y > r.YMax()) return true;
    }
  return false;
}

Graphic* TargetOn(const GameObject* _o, Vector2 _screen) {
  for (auto it = _o->Components().rbegin(); it != _o->Components().rend(); ++it) {
    auto* g = dynamic_cast<Graphic*>(it->get());
    if (!g || !g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
    if (!g->HitTest(_screen)) continue;
    if (!CanvasGroup::Of(_o).BlocksRaycasts) continue;
    return g;
  }
  return nullptr;
}

// Returns false to stop the walk (the caller wanted only the front-most hit and has it).
bool Walk(GameObject* _o, Vector2 _screen, Vector2 _world, std::vector<RaycastHit>& _out, bool _all) {
  if (!_o->ActiveInHierarchy() || OutsideOwnMask(_o, _world)) return true;
  const auto& children = _o->Children();
  for (size_t i = children.size(); i-- > 0;)
    if (!Walk(children[i], _screen, _world, _out, _all)) return false;
  if (Graphic* g = TargetOn(_o, _screen)) {
    _out.push_back({_o, g});
    if (!_all) return false;
  }
  return true;
}

// The canvas order is walked where it is kept: a raycast runs on every pointer event and copies or sorts
// nothing. The walk only reads the tree, so the order cannot change under it.
void Cast(Vector2 _screen, std::vector<RaycastHit>& _out, bool _all) {
  const std::vector<GameObject*>& roots = Canvas::DrawOrder();
  Vector2 world = Screen::ScreenToWorld(_screen);
  for (size_t i = roots.size(); i-- > 0;)
    if (!Walk(roots[i], _screen, world, _out, _all)) break;
}

}  // namespace

RaycastHit Raycaster::Raycast(Vector2 _screen) {
  static std::vector<RaycastHit> hits;
  hits.clear();
  Cast(_screen, hits, false);
  return hits.empty() ? RaycastHit{} : hits.front();
}

void Raycaster::RaycastAll(Vector2 _screen, std::vector<RaycastHit>& _out) {
  _out.clear();
  Cast(_screen, _out, true);
}

}  // namespace engine
