#include "engine/ui/ScaleFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Layout.h"

namespace engine {

void ScaleFitter::Visit(FieldVisitor& _v) {
  _v.Field("margin", margin);
  _v.Field("maxScale", maxScale);
  if (!(maxScale > 0) || !std::isfinite(maxScale)) maxScale = 1;
  Layout::MarkDirty();
}

void ScaleFitter::OnEnable() { Layout::Register(this); }
void ScaleFitter::OnDisable() { Layout::Unregister(this); }

void ScaleFitter::SetMargin(Vector2 _margin) {
  margin = _margin;
  Layout::MarkDirty();
}

void ScaleFitter::SetMaxScale(float _scale) {
  if (!(_scale > 0) || !std::isfinite(_scale)) {
    Log::Error("largest scale of '" + Owner()->Path() + "' must be positive, not " + std::to_string(_scale));
    return;
  }
  maxScale = _scale;
  Layout::MarkDirty();
}

float ScaleFitter::ScaleFor(Vector2 _size, Vector2 _parent, Vector2 _margin, float _maxScale) {
  float scale = _maxScale;
  // A parent too small for the margins is filled edge to edge; an axis without a size (the rectangle's
  // or the parent's) does not bound the scale, rather than dividing by zero or flipping the rectangle.
  Vector2 room = _parent - _margin * 2;
  if (room.x <= 0) room.x = _parent.x;
  if (room.y <= 0) room.y = _parent.y;
  if (_size.x > 0 && room.x > 0) scale = std::min(scale, room.x / _size.x);
  if (_size.y > 0 && room.y > 0) scale = std::min(scale, room.y / _size.y);
  return scale;
}

void ScaleFitter::SetLayout() {
  RectTransform* rt = Transform();
  GameObject* parent = Owner()->Parent();
  Vector2 parentSize = parent ? parent->Transform()->Size() : Screen::CanvasSize();
  float s = ScaleFor(rt->Size(), parentSize, margin, maxScale);
  Vector3 now = rt->LocalScale();
  if (std::fabs(now.x - s) > 1e-4f || std::fabs(now.y - s) > 1e-4f) rt->SetLocalScale({s, s, now.z});
}

}  // namespace engine
