/*
 * Resizes a rectangle so that its width divided by its height matches a ratio. Enabling the
 * component registers it with Layout, and the setters only store a value and mark the layout
 * dirty; SetLayout does the actual resizing. It also records the ratio it used, which NeedsLayout
 * compares with the current one.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Image.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// An object without a parent is measured against the whole canvas.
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
  _v.Field("ratioFromSprite", ratioFromSprite);
  // The negated test also catches NaN, which a plain "<= 0" would let through. It runs after the
  // fields are visited, so a bad loaded ratio becomes 1 before SetLayout can divide by it.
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
  // A refused ratio leaves the old one in force and marks nothing dirty.
  if (!(_ratio > 0) || !std::isfinite(_ratio)) {
    Log::Error("aspect ratio of '" + Owner()->Path() + "' must be positive, not " + std::to_string(_ratio));
    return;
  }
  aspectRatio = _ratio;
  Layout::MarkDirty();
}

void AspectRatioFitter::SetRatioFromSprite(bool _on) {
  ratioFromSprite = _on;
  Layout::MarkDirty();
}

float AspectRatioFitter::AspectRatio() const {
  if (ratioFromSprite)
    if (auto* image = Owner()->GetComponent<Image>(); image && image->GetSprite()) {
      Vector2 size = image->GetSprite()->Size();
      // A sprite with an empty side gives no usable ratio, so the authored one is returned
      // instead.
      if (size.x > 0 && size.y > 0) return size.x / size.y;
    }
  return aspectRatio;
}

void AspectRatioFitter::SetLayout() {
  RectTransform* rt = Transform();
  const float aspectRatio = AspectRatio();
  // Recorded before the switch, so that mode None stores it too; otherwise NeedsLayout would go on
  // answering true after a sprite change.
  appliedRatio = aspectRatio;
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
      // With a ratio of 1 in a 200 x 100 parent, parentWider is true: fitting goes by height and
      // gives 100 x 100, enveloping goes by width and gives 200 x 200.
      bool byHeight = (aspectMode == AspectMode::FitInParent) == parentWider;
      Vector2 size = byHeight ? Vector2{parent.y * aspectRatio, parent.y} : Vector2{parent.x, parent.x / aspectRatio};
      // With the anchors on the parent's corners, the size delta is the difference from the
      // parent's full size: 100 x 100 in 200 x 100 gives (-100, 0).
      Vector2 delta = size - parent;
      if (rt->AnchorMin() != Vector2(0, 0)) rt->SetAnchorMin({0, 0});
      if (rt->AnchorMax() != Vector2(1, 1)) rt->SetAnchorMax({1, 1});
      if (rt->AnchoredPosition() != Vector2(0, 0)) rt->SetAnchoredPosition({0, 0});
      if ((rt->SizeDelta() - delta).Length() > 1e-3f) rt->SetSizeDelta(delta);
      return;
    }
    case AspectMode::FitInAnchors: {
      Vector2 parent = ParentSize(rt);
      Vector2 span = rt->AnchorMax() - rt->AnchorMin();
      Vector2 region{parent.x * span.x, parent.y * span.y};
      // A point anchor on an axis has no span there: that axis keeps the authored size as its bound.
      if (region.x <= 0) region.x = rt->Size().x;
      if (region.y <= 0) region.y = rt->Size().y;
      Vector2 size = region.y * aspectRatio < region.x ? Vector2{region.y * aspectRatio, region.y}
                                                        : Vector2{region.x, region.x / aspectRatio};
      // Measured against the anchor span, not the region: on a point axis the span is 0, so the
      // delta is the whole size.
      Vector2 delta{size.x - parent.x * span.x, size.y - parent.y * span.y};
      // Centred on the span whatever the pivot; on a point axis the authored position stays.
      Vector2 pivot = rt->Pivot();
      Vector2 position = rt->AnchoredPosition();
      // With pivot 0, a width of 100 in a region of 200 gives (100 - 200) * (0 - 0.5) = 50, which
      // leaves 50 free on each side; a pivot of 0.5 gives 0.
      if (span.x > 0) position.x = (size.x - region.x) * (pivot.x - 0.5f);
      if (span.y > 0) position.y = (size.y - region.y) * (pivot.y - 0.5f);
      if ((rt->AnchoredPosition() - position).Length() > 1e-3f) rt->SetAnchoredPosition(position);
      if ((rt->SizeDelta() - delta).Length() > 1e-3f) rt->SetSizeDelta(delta);
      return;
    }
  }
}

}  // namespace engine
