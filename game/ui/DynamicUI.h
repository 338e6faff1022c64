#pragma once
// DynamicUI: an element that slides off screen while a scene loads and back once it has loaded, or, with
// useCustomEvent, on the shared signal that the photo editor raises. It starts off screen on its first
// frame, so it slides in when the first load ends.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace game {

class DynamicUI : public engine::Component {
 public:
  static constexpr float MOVE_TIME = 0.5f;

  void Retract() { Animate(true); }
  void Extend() { Animate(false); }
  // Extends (true) or retracts (false) every element that follows the shared signal.
  static void TriggerCustomEvent(bool _on) { OnCustomEvent.Raise(!_on); }

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Animate(bool _off);

  // Carries "off": true slides the followers out.
  static inline engine::Event<bool> OnCustomEvent;

  engine::Vector2 retractedPosition;
  bool useCustomEvent = false;

  engine::Ref<engine::RectTransform> rt;
  engine::Vector2 extendedPosition;
  int subscription = 0;
};

}  // namespace game
