#pragma once
// ScaledScreen: stretches a rectangle over the usable band (x) and/or the safe area (y) on its first frame.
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
  void Start() override {
    engine::RectTransform* rt = Transform();
    rt->SetAnchorMin({scaleX ? CameraManager::AnchorMin().x : 0, scaleY ? CameraManager::AnchorMin().y : 0});
    rt->SetAnchorMax({scaleX ? CameraManager::AnchorMax().x : 1, scaleY ? CameraManager::AnchorMax().y : 1});
    rt->SetSizeDelta({0, 0});
  }
};

}  // namespace game
