#pragma once
// Popout: a drawer that slides out when its button is clicked, stays out for extendedTime and slides
// back. A click while it rests out sends it back at once; a click while it moves sends it out again
// from wherever it is. Moves run at moveSpeed, so a shorter way takes less time.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace game {

class Popout : public engine::Component {
 public:
  // The same as a click while the drawer is in.
  void Show();
  bool IsExtended() const { return isExtended; }

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
  void Extend();
  void Retract();
  engine::Vector3 CurrentPosition() const;
  float TimeBetween(engine::Vector3 _from, engine::Vector3 _to) const;
  engine::Tween MoveTo(engine::Vector3 _to, float _duration) const;
  void JumpTo(engine::Vector3 _to) const;

  engine::ObjectRef<engine::GameObject> moveContainer;
  engine::ObjectRef<engine::Button> button;
  bool useAnchoredPosition = false;
  engine::Vector3 retractedPosition;
  engine::Vector3 extendedPosition;
  float moveSpeed = 1000;
  float extendedTime = 3;

  engine::Sequence moveSeq;
  engine::Ref<engine::RectTransform> rtMoveContainer;
  bool isExtended = false;
};

}  // namespace game
