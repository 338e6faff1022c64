/*
 * Moves an element between the anchored position it had in Awake and retractedPosition, on one of
 * two events. Awake must read the position before Start overwrites it with the retracted one. Both
 * events lead to Animate, and OnDestroy ends the tween and the subscription.
 */
#include "game/ui/DynamicUI.h"

#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/core/TransitionManager.h"

namespace game {

void DynamicUI::Visit(engine::FieldVisitor& _v) {
  _v.Field("retractedPosition", retractedPosition);
  _v.Field("useCustomEvent", useCustomEvent);
}

void DynamicUI::Awake() {
  rt = engine::Ref<engine::RectTransform>(Transform());
  extendedPosition = Transform()->AnchoredPosition();
  engine::Ref<DynamicUI> self(this);
  auto follow = [self](bool _off) { if (self) self->Animate(_off); };
  subscription = useCustomEvent ? OnCustomEvent.Subscribe(follow) : TransitionManager::OnLoadingChanged.Subscribe(follow);
}

void DynamicUI::Start() {
  if (engine::RectTransform* r = rt.Get()) r->SetAnchoredPosition(retractedPosition);
}

void DynamicUI::OnDestroy() {
  if (engine::RectTransform* r = rt.Get()) engine::TweenManager::KillTweensOf(r->Key());
  if (subscription) {
    // The token belongs to the event chosen in Awake, so useCustomEvent must not change in
    // between.
    if (useCustomEvent)
      OnCustomEvent.Unsubscribe(subscription);
    else
      TransitionManager::OnLoadingChanged.Unsubscribe(subscription);
    subscription = 0;
  }
}

void DynamicUI::Animate(bool _off) {
  engine::RectTransform* r = rt.Get();
  if (!r) return;
  engine::TweenManager::KillTweensOf(r->Key());
  // Every slide starts from the opposite end, so one interrupted halfway jumps there first and
  // still takes the full MOVE_TIME.
  r->SetAnchoredPosition(_off ? extendedPosition : retractedPosition);
  engine::tweens::DoAnchorPos(r, _off ? retractedPosition : extendedPosition, MOVE_TIME);
}

}  // namespace game
