#pragma once
// Finds what a finger at a screen point would touch: the front-most raycast target.
//
// Candidates are Graphics with RaycastTarget on, active and enabled, whose shape contains the point, that
// are visible through every RectMask above them and whose canvas groups block raycasts. The walk is the
// reverse of the draw order: canvas roots last-drawn first, and inside a tree children (last sibling
// first) before their parent, since children draw over parents. A group with interactable off is still
// hit: its controls refuse to react, but the touch does not reach what is behind.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

struct RaycastHit {
  GameObject* Object = nullptr;
  Graphic* Target = nullptr;
  explicit operator bool() const { return Object != nullptr; }
};

class Raycaster {
 public:
  static RaycastHit Raycast(Vector2 _screen);
  // Every target under the point, front to back (diagnostics and the script driver).
  static void RaycastAll(Vector2 _screen, std::vector<RaycastHit>& _out);
};

}  // namespace engine
