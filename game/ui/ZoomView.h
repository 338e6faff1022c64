#pragma once
// ZoomView: the rectangle that holds the character in the styling and end scenes, framed close up on one
// body region at a time. Zoom (0..1) blends its anchored position and uniform scale from the default
// framing (the None entry of zooms) to the current region's framing.
//
// Selecting a region (SetCurrentZoom) from the default framing glides in over ZOOM_IN_TIME when the
// region's framing says startZoomed, and otherwise only makes it current, so the zoom-in button wakes
// up; selecting one while another is zoomed on first glides out over ZOOM_OUT_TIME. While such an
// automatic zoom runs both buttons are off (interactableOverride). Held, the buttons zoom by hand at
// zoomSpeed units per second; a button switches itself off (and so lets go) at its end of the range.
//
// Sections: settings; selecting a region; the framing; every frame.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/automation/IVisibleState.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "game/styling/ZoomType.h"
#include "game/ui/ShrinkButton.h"
#include "game/ui/ZoomData.h"

namespace game {

class ZoomView : public engine::Component, public engine::IVisibleState {
 public:
  static constexpr float ZOOM_IN_TIME = 0.4f;
  static constexpr float ZOOM_OUT_TIME = 0.2f;
  static constexpr float MIN_ZOOM_SPEED = 0.01f;
  static constexpr float MAX_ZOOM_SPEED = 10;

  // CurrentZoom (write only): selects the region to frame and starts the automatic zoom to it. A region
  // without a framing in zooms is an authoring error: it is logged and nothing changes.
  void SetCurrentZoom(ZoomType _type);
  // Zoom: the blend, clamped to [0, 1]; writing it applies the framing at once.
  float Zoom() const { return zoom; }
  void SetZoom(float _zoom);
  // Glides the blend to 0 over ZOOM_OUT_TIME and ends then; the region stays current, so the buttons can
  // zoom back in by hand.
  engine::Task<> ZoomOut();

  void Visit(engine::FieldVisitor& _v) override;
  void DescribeState(engine::VisibleState& _state) const override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // ---- selecting a region ----
  const ZoomData* Framing(ZoomType _type) const;
  // Lets a running automatic zoom jump to its end (its completion step runs); a zoom that step started
  // in turn is dropped, as the caller is about to start the one that supersedes it.
  void SettleZoomTween();
  // Drops a running automatic zoom where it stands.
  void CancelZoomTween();
  void StartZoomTween(float _target, float _duration, std::function<void()> _onComplete);
  engine::Tween MakeZoomTween(float _target, float _duration);

  // ---- the framing ----
  void ApplyFraming();

  // ---- every frame ----
  static void SetInteractableIfChanged(ShrinkButton* _button, bool _on);

  // ---- settings ----
  engine::ObjectRef<ShrinkButton> zoomOut;
  engine::ObjectRef<ShrinkButton> zoomIn;
  std::vector<ZoomData> zooms;
  float zoomSpeed = 1;

  // One slot per ZoomType, filled from zooms on creation.
  std::array<std::optional<ZoomData>, ZOOM_TYPE_COUNT> zoomLibrary;
  ZoomType currentZoom = ZoomType::None;
  float zoom = 0;
  bool interactableOverride = false;
  engine::Tween zoomTween;
  bool zoomInPressed = false;
  bool zoomOutPressed = false;
  engine::Ref<ShrinkButton> heardZoomIn, heardZoomOut;
  int zoomInToken = 0, zoomOutToken = 0;
};

}  // namespace game
