// Sections: settings; selecting a region; the framing; every frame.
#include "game/ui/ZoomView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/Extensions.h"

namespace game {

// ---- settings ----

void ZoomView::Visit(engine::FieldVisitor& _v) {
  _v.Field("zoomOut", zoomOut);
  _v.Field("zoomIn", zoomIn);
  _v.Field("zooms", zooms);
  _v.Field("zoomSpeed", zoomSpeed);
}

void ZoomView::Awake() {
  zoomSpeed = std::clamp(zoomSpeed, MIN_ZOOM_SPEED, MAX_ZOOM_SPEED);
  const std::string where = Extensions::Color(Owner()->Path(), "cyan");
  for (const ZoomData& z : zooms) {
    // Types come from scene files by name, but a record filled in code could hold anything.
    int i = int(z.type);
    if (i < 0 || i >= ZOOM_TYPE_COUNT) {
      engine::Log::Error(where + " has a framing of the unknown zoom type " + Extensions::Color(i, "cyan") + AuthoredSuffix());
      continue;
    }
    if (zoomLibrary[size_t(i)]) {
      // The first framing of a type stays; the later one is ignored.
      engine::Log::Error("Duplicate zoom types on " + where + ": " + Extensions::Color(ZoomTypeName(z.type), "cyan") +
                         " is framed more than once" + AuthoredSuffix());
      continue;
    }
    zoomLibrary[size_t(i)] = z;
  }
  if (!zoomLibrary[size_t(ZoomType::None)])
    engine::Log::Error("Default zoom required on " + where + ": zooms has no framing of type " +
                       Extensions::Color("None", "cyan") + AuthoredSuffix());

  engine::Ref<ZoomView> self(this);
  if (ShrinkButton* b = zoomIn.Get()) {
    heardZoomIn = b;
    zoomInToken = b->OnPressedChanged.Subscribe([self](bool _pressed) { if (self) self->zoomInPressed = _pressed; });
  }
  if (ShrinkButton* b = zoomOut.Get()) {
    heardZoomOut = b;
    zoomOutToken = b->OnPressedChanged.Subscribe([self](bool _pressed) { if (self) self->zoomOutPressed = _pressed; });
  }
}

void ZoomView::OnDestroy() {
  zoomTween.Kill();
  // The buttons may outlive the view (they sit wherever the scene puts them).
  if (ShrinkButton* b = heardZoomIn.Get()) b->OnPressedChanged.Unsubscribe(zoomInToken);
  if (ShrinkButton* b = heardZoomOut.Get()) b->OnPressedChanged.Unsubscribe(zoomOutToken);
}

void ZoomView::DescribeState(engine::VisibleState& _state) const { _state.Value = zoom; }

// ---- selecting a region ----

const ZoomData* ZoomView::Framing(ZoomType _type) const {
  int i = int(_type);
  if (i < 0 || i >= ZOOM_TYPE_COUNT || !zoomLibrary[size_t(i)]) return nullptr;
  return &*zoomLibrary[size_t(i)];
}

void ZoomView::SetCurrentZoom(ZoomType _type) {
  if (_type == currentZoom) return;
  const ZoomData* framing = Framing(_type);
  if (!framing) {
    engine::Log::Error(Extensions::Color(Owner()->Path(), "cyan") + " cannot zoom on " +
                       Extensions::Color(ZoomTypeName(_type), "cyan") + ": its zooms have no framing of that type" +
                       AuthoredSuffix());
    return;
  }
  engine::Ref<ZoomView> self(this);
  if (currentZoom == ZoomType::None || zoom == 0) {
    // At the default framing nothing is shown of the region a running zoom was heading for, and its
    // completion would make that region current again over this one: it is dropped, not completed.
    CancelZoomTween();
    currentZoom = _type;
    if (!framing->startZoomed) return;
    StartZoomTween(1, ZOOM_IN_TIME, [self, _type] {
      if (!self) return;
      self->zoomTween = {};
      self->currentZoom = _type;
      self->interactableOverride = false;
    });
    return;
  }
  // Another region is zoomed on: out of it first, then in to this one (which then takes the branch above).
  StartZoomTween(0, ZOOM_OUT_TIME, [self, _type] {
    if (!self) return;
    self->zoomTween = {};
    self->interactableOverride = false;
    self->SetCurrentZoom(_type);
  });
}

void ZoomView::SettleZoomTween() {
  if (zoomTween.IsActive()) std::exchange(zoomTween, {}).Complete();
  if (zoomTween.IsActive()) CancelZoomTween();
}

void ZoomView::CancelZoomTween() {
  std::exchange(zoomTween, {}).Kill();
  interactableOverride = false;
}

engine::Tween ZoomView::MakeZoomTween(float _target, float _duration) {
  engine::Ref<ZoomView> self(this);
  return engine::TweenManager::Value<float>(zoom, _target, _duration, [self](float _z) { if (self) self->SetZoom(_z); })
      .SetTarget(Key());
}

void ZoomView::StartZoomTween(float _target, float _duration, std::function<void()> _onComplete) {
  SettleZoomTween();
  // Set after settling: the settled zoom's completion clears it.
  interactableOverride = true;
  zoomTween = MakeZoomTween(_target, _duration).OnComplete(std::move(_onComplete));
}

engine::Task<> ZoomView::ZoomOut() {
  SettleZoomTween();
  zoomTween = MakeZoomTween(0, ZOOM_OUT_TIME);
  co_await engine::WhileAlive(this, engine::Delay(ZOOM_OUT_TIME));
}

// ---- the framing ----

void ZoomView::SetZoom(float _zoom) {
  // NaN would stick in the blend for good; it reads as the default framing.
  zoom = std::isnan(_zoom) ? 0.f : std::clamp(_zoom, 0.f, 1.f);
  ApplyFraming();
}

void ZoomView::ApplyFraming() {
  const ZoomData* from = Framing(ZoomType::None);
  const ZoomData* to = Framing(currentZoom);
  if (!from || !to) return;  // logged on creation: there is no default framing to blend from
  engine::RectTransform* rt = Transform();
  rt->SetAnchoredPosition(engine::Vector2::Lerp(from->position, to->position, zoom));
  float s = from->scale + (to->scale - from->scale) * zoom;
  rt->SetLocalScale({s, s, s});
}

// ---- every frame ----

void ZoomView::Update() {
  if (zoomInPressed != zoomOutPressed) {
    float step = zoomSpeed * engine::Time::DeltaTime();
    if (zoomInPressed && zoom < 1) SetZoom(zoom + step);
    else if (zoomOutPressed && zoom > 0) SetZoom(zoom - step);
  }
  bool usable = !interactableOverride && currentZoom != ZoomType::None;
  SetInteractableIfChanged(zoomIn.Get(), usable && zoom != 1);
  SetInteractableIfChanged(zoomOut.Get(), usable && zoom != 0);
}

// Writing the same value again would still make the button report a release and re-tint its labels,
// every frame; only a change is written, which leaves every state the same.
void ZoomView::SetInteractableIfChanged(ShrinkButton* _button, bool _on) {
  if (_button && _button->Interactable() != _on) _button->SetInteractable(_on);
}

}  // namespace game
