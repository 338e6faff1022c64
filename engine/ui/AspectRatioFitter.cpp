#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

Vector2 ParentSize(const RectTransform* _rt) {
  GameObject* p = _rt->Owner()->Parent();
  return p ? p->Transform()->Size() : Screen::CanvasSize();
}

void SetSizeOnAxis(RectTransform* _rt, int _axis, float _size) {
  Vector2 now = _rt->Size();
  if (std::fabs((_axis == 0 ? now.x : now.y) - _size) > 1e-3f) _rt->SetSizeWithCurrentAnchors(_axis, _size);
}

}  // namespace

void AspectRatioFitter::Visit(FieldVisitor& _v) {
  _v.Field("aspectMode", aspectMode);
  _v.Field("aspectRatio", aspectRatio);
  if (!(aspectRatio > 0) || !std::isfinite(aspectRatio)) aspectRatio = 1;
  Layout::MarkDirty();
}

void AspectRatioFitter::OnEnable() { Layout::Register(this); }
void AspectRatioFitter::OnDisable() { Layout::Unregister(this); }

void AspectRatioFitter::SetMode(AspectMode _m) {
  aspectMode = _m;
  Layout::MarkDirty();
}

void AspectRatioFitter::SetAspectRatio(float _ratio) {
  if (!(_ratio > 0) || !std::isfinite(_ratio)) {
    Log::Error("aspect ratio of '" + Owner()->Path() + "' must be positive, not " + std::to_string(_ratio));
    return;
  }
  aspectRatio = _ratio;
  Layout::MarkDirty();
}

void AspectRatioFitter::SetLayout() {
  RectTransform* rt = Transform();
  switch (aspectMode) {
    case AspectMode::None:
      return;
    case AspectMode::WidthControlsHeight:
      SetSizeOnAxis(rt, 1, rt->Size().x / aspectRatio);
      return;
    case AspectMode::HeightControlsWidth:
      SetSizeOnAxis(rt, 0, rt->Size().y * aspectRatio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      Vector2 parent = ParentSize(rt);
      // The parent is wider than the ratio: fitting is bound by the height, enveloping by the width.
      bool parentWider = parent.y * aspectRatio < parent.x;
      bool byHeight = (aspectMode == AspectMode::FitInParent) == parentWider;
      Vector2 size = byHeight ? Vector2{parent.y * aspectRatio, parent.y} : Vector2{parent.x, parent.x / aspectRatio};
      Vector2 delta = size - parent;
      if (rt->AnchorMin() != Vector2(0, 0)) rt->SetAnchorMin({0, 0});
      if (rt->AnchorMax() != Vector2(1, 1)) rt->SetAnchorMax({1, 1});
      if (rt->AnchoredPosition() != Vector2(0, 0)) rt->SetAnchoredPosition({0, 0});
      if ((rt->SizeDelta() - delta).Length() > 1e-3f) rt->SetSizeDelta(delta);
      return;
    }
  }
}

}  // namespace engine
