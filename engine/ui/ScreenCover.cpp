/*
 * Fits a rectangle over the whole canvas whatever its parent's place or scale. SetLayout works out
 * the cover in world space with CoverRect, converts it to the parent's space and writes it as
 * offsets from stretched anchors. It also records the ratio and canvas it used, which NeedsLayout
 * compares with the current ones.
 */
#include "engine/ui/ScreenCover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Image.h"
#include "engine/ui/Layout.h"

namespace engine {

void ScreenCover::Visit(FieldVisitor& _v) {
  _v.Field("aspectRatio", aspectRatio);
  _v.Field("ratioFromSprite", ratioFromSprite);
  // Written as a negated test so that NaN, which fails every comparison, also falls back to 0.
  if (!(aspectRatio >= 0) || !std::isfinite(aspectRatio)) aspectRatio = 0;
  Layout::MarkDirty();
}

void ScreenCover::OnEnable() { Layout::Register(this); }
void ScreenCover::OnDisable() { Layout::Unregister(this); }

float ScreenCover::AspectRatio() const {
  // The sprite's shape wins over the authored ratio, which still serves while there is no image,
  // no sprite or a sprite without a size.
  if (ratioFromSprite)
    if (auto* image = Owner()->GetComponent<Image>(); image && image->GetSprite()) {
      Vector2 size = image->GetSprite()->Size();
      if (size.x > 0 && size.y > 0) return size.x / size.y;
    }
  return aspectRatio;
}

void ScreenCover::SetAspectRatio(float _ratio) {
  if (!(_ratio >= 0) || !std::isfinite(_ratio)) {
    Log::Error("aspect ratio of '" + Owner()->Path() + "' must be zero or positive, not " + std::to_string(_ratio));
    return;
  }
  aspectRatio = _ratio;
  Layout::MarkDirty();
}

void ScreenCover::SetRatioFromSprite(bool _on) {
  ratioFromSprite = _on;
  Layout::MarkDirty();
}

Rect ScreenCover::CoverRect(Vector2 _canvas, float _ratio) {
  // A canvas of 1920 by 1080 at ratio 4:3 gives 1920 by 1440 starting at y -180; one of 1000 by
  // 800 at ratio 2 gives 1600 by 800 starting at x -300.
  if (!(_ratio > 0) || _canvas.x <= 0 || _canvas.y <= 0) return {0, 0, _canvas.x, _canvas.y};
  // The screen is wider than the picture: as wide as the screen, cropped at the top and bottom.
  Vector2 size = _canvas.x / _canvas.y > _ratio ? Vector2{_canvas.x, _canvas.x / _ratio}
                                                : Vector2{_canvas.y * _ratio, _canvas.y};
  return {(_canvas.x - size.x) / 2, (_canvas.y - size.y) / 2, size.x, size.y};
}

// A sprite put on later or a new screen size changes the cover without moving a rectangle.
bool ScreenCover::NeedsLayout() { return AspectRatio() != appliedRatio || Screen::CanvasSize() != appliedCanvas; }

void ScreenCover::SetLayout() {
  RectTransform* rt = Transform();
  appliedRatio = AspectRatio();
  appliedCanvas = Screen::CanvasSize();
  Rect world = CoverRect(appliedCanvas, appliedRatio);
  // The target in the parent's local space, against the parent's own rectangle there.
  GameObject* parent = Owner()->Parent();
  Vector2 lo = world.Min(), hi = world.Max();
  Rect r{-appliedCanvas.x / 2, -appliedCanvas.y / 2, appliedCanvas.x, appliedCanvas.y};  // a root's parent: the canvas
  if (parent) {
    lo = parent->Transform()->WorldToLocal(lo);
    hi = parent->Transform()->WorldToLocal(hi);
    r = parent->Transform()->GetRect();
  } else {
    lo = lo - appliedCanvas / 2;
    hi = hi - appliedCanvas / 2;
  }
  // With anchors on the parent's corners, offsets are distances from those corners. A parent from
  // -200 to 200 and a target from -500 to 500 give offsets -300 and 300, so a size delta of 600
  // and, with a centred pivot, position 0.
  Vector2 offsetMin = lo - r.Min(), offsetMax = hi - r.Max();
  Vector2 pivot = rt->Pivot();
  Vector2 sizeDelta = offsetMax - offsetMin;
  Vector2 position{offsetMin.x * (1 - pivot.x) + offsetMax.x * pivot.x, offsetMin.y * (1 - pivot.y) + offsetMax.y * pivot.y};
  if (rt->AnchorMin() != Vector2(0, 0)) rt->SetAnchorMin({0, 0});
  if (rt->AnchorMax() != Vector2(1, 1)) rt->SetAnchorMax({1, 1});
  // The conversion through the parent can leave tiny rounding differences; writing those would
  // count as a change and keep Layout running further passes.
  if ((rt->SizeDelta() - sizeDelta).Length() > 1e-3f) rt->SetSizeDelta(sizeDelta);
  if ((rt->AnchoredPosition() - position).Length() > 1e-3f) rt->SetAnchoredPosition(position);
}

}  // namespace engine
