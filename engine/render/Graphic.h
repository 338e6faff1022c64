#pragma once
// Graphic: base of everything drawn in the UI (images, raw images, labels). It has a colour tint with alpha
// and an on/off raycast-target flag; pointer raycasts (engine/input) find the front-most raycast target.
// The renderer (UiRenderer) walks the hierarchy and calls Draw on every enabled graphic it reaches.
#include "engine/core/Activity.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

struct DrawContext;

class Graphic : public Component {
 public:
  Color GetColor() const { return color; }
  void SetColor(Color _c) {
    if (_c == color) return;
    color = _c;
    SetDirty();
  }
  float Alpha() const { return color.a; }
  void SetAlpha(float _a) {
    if (_a == color.a) return;
    color.a = _a;
    SetDirty();
  }
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool _on) { raycastTarget = _on; }

  // Whether a screen point hits this graphic (its rectangle, rotation and scale included).
  virtual bool HitTest(Vector2 _screen) const { return Transform()->ContainsScreenPoint(_screen); }

  // Something about the look changed: the renderer rebuilds what it cached for this graphic, and the
  // frame draws (Activity). Every setter of a graphic's look ends here.
  void SetDirty() {
    ++version;
    Activity::MarkChanged();
  }
  uint64_t LookVersion() const { return version; }

  // Adds this graphic's quads to the frame. The context carries the canvas-group alpha and the clip.
  virtual void Draw(DrawContext& _ctx) {}

  // Where its pixels can fall, so that a change redraws only there: its rectangle (local space) unless
  // it draws outside it (a label's overflowing text; particles, which fly free in world space). Anything
  // else Draw reads that can change must bump LookVersion (SetDirty).
  struct Bounds {
    Rect Area;
    bool World = false;
  };
  virtual Bounds DrawBounds() { return {Transform()->GetRect(), false}; }

  void Visit(FieldVisitor& _v) override {
    _v.Field("color", color);
    _v.Field("raycastTarget", raycastTarget);
    SetDirty();
  }

 protected:
  Color color = Color::White();
  bool raycastTarget = true;
  uint64_t version = 1;
};

}  // namespace engine
