#pragma once
// A full-screen cover that swallows every touch while it is shown.
//
// It is nothing but a transparent raycast target in front of everything: a touch hits it, and since it
// handles no event the touch stops there. A press that began before the cover appeared still gets its
// release (not its click). Put it on an object of its own (authored, or made by Create) and show or hide
// it with SetShown, which activates or deactivates that object.
#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Scene;

class InputBlocker : public Component {
 public:
  // Above the game's canvases and panels.
  static constexpr int SORTING_ORDER = 32000;

  // A hidden blocker: a root object of _scene (the active scene when null) named _name, with a canvas
  // at SORTING_ORDER, stretched over the screen, with a clear raycast-target graphic.
  static InputBlocker* Create(Scene* _scene = nullptr, const char* _name = "Click Blocker");

  void SetShown(bool _shown);
  bool IsShown() const;

 protected:
  void Awake() override;
};

}  // namespace engine
