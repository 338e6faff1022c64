#pragma once
// ScaledScreen: stretches a rectangle over the usable band (x) and/or the safe area (y). The playfield
// of every scene and the card of every panel sit in one (see the layout rules in ARCHITECTURE.md).
#include "game/core/CameraManager.h"

namespace game {

class ScaledScreen : public engine::Component {
 public:
  bool scaleX = false;
  bool scaleY = false;

  void Visit(engine::FieldVisitor& _v) override {
    _v.Field("scaleX", scaleX);
    _v.Field("scaleY", scaleY);
  }

 protected:
  // Placed as soon as it exists, so the first frame drawn (a panel's fade-in, a scene under the loading
  // card) already shows it in the band, and again on its first frame as before; the fit never changes
  // after start, so both give the same anchors.
  void Awake() override { Apply(); }
  void Start() override { Apply(); }

 private:
  void Apply() {
    engine::RectTransform* rt = Transform();
    rt->SetAnchorMin({scaleX ? CameraManager::AnchorMin().x : 0, scaleY ? CameraManager::AnchorMin().y : 0});
    rt->SetAnchorMax({scaleX ? CameraManager::AnchorMax().x : 1, scaleY ? CameraManager::AnchorMax().y : 1});
    rt->SetSizeDelta({0, 0});
  }
};

}  // namespace game
