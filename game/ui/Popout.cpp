/*
 * Slides a container between two authored positions with one tween sequence. Awake puts it at the
 * retracted position, then a click or Show starts the sequence, which moves out, waits and moves
 * back. isExtended is true only from the end of the way out until the wait ends or a retraction
 * starts, and OnClick picks the direction by it.
 */
#include "game/ui/Popout.h"

#include <cmath>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace game {

void Popout::Visit(engine::FieldVisitor& _v) {
  _v.Field("moveContainer", moveContainer);
  _v.Field("button", button);
  _v.Field("useAnchoredPosition", useAnchoredPosition);
  _v.Field("retractedPosition", retractedPosition);
  _v.Field("extendedPosition", extendedPosition);
  _v.Field("moveSpeed", moveSpeed);
  _v.Field("extendedTime", extendedTime);
}

void Popout::Awake() {
  // Must come before JumpTo, which does nothing while this reference is empty.
  if (moveContainer) rtMoveContainer = engine::Ref<engine::RectTransform>(moveContainer->Transform());
  JumpTo(retractedPosition);
  engine::Ref<Popout> self(this);
  if (button) button->OnClick.AddListener(this, [self] { if (self) self->OnClick(); });
}

void Popout::OnDestroy() { moveSeq.Kill(); }

void Popout::Show() { Extend(); }

void Popout::OnClick() {
  if (isExtended)
    Retract();
  else
    Extend();
}

void Popout::Extend() {
  // The old sequence goes first, so two never pull at the container and its pending callbacks
  // cannot flip isExtended later. Called during the rest, this starts the wait afresh.
  moveSeq.Kill();
  if (!rtMoveContainer) return;
  engine::Ref<Popout> self(this);
  moveSeq = engine::TweenManager::CreateSequence();
  moveSeq.Append(MoveTo(extendedPosition, TimeBetween(CurrentPosition(), extendedPosition)))
      .AppendCallback([self] { if (self) self->isExtended = true; })
      .AppendInterval(extendedTime)
      .AppendCallback([self] { if (self) self->isExtended = false; })
      .Append(MoveTo(retractedPosition, TimeBetween(extendedPosition, retractedPosition)));
}

void Popout::Retract() {
  moveSeq.Kill();
  if (!rtMoveContainer) return;
  // The killed sequence would have cleared the flag after its wait; it no longer can.
  isExtended = false;
  // The full way back's time even when it rests nearer: a retraction always takes as long.
  moveSeq = engine::TweenManager::CreateSequence();
  moveSeq.Append(MoveTo(retractedPosition, TimeBetween(extendedPosition, retractedPosition)));
}

engine::Vector3 Popout::CurrentPosition() const {
  engine::RectTransform* rt = rtMoveContainer.Get();
  if (!rt) return {};
  return useAnchoredPosition ? engine::Vector3(rt->AnchoredPosition()) : rt->LocalPosition();
}

float Popout::TimeBetween(engine::Vector3 _from, engine::Vector3 _to) const {
  engine::Vector3 d = _to - _from;
  // Anchored moves ignore z. From (0, 0) to (300, 400) is 500 units, so 0.5 s at a moveSpeed of
  // 1000.
  float distance = useAnchoredPosition ? std::sqrt(d.x * d.x + d.y * d.y) : std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // No speed authored means no motion to wait for: the drawer jumps.
  return moveSpeed > 0 ? distance / moveSpeed : 0.f;
}

engine::Tween Popout::MoveTo(engine::Vector3 _to, float _duration) const {
  engine::RectTransform* rt = rtMoveContainer.Get();
  return useAnchoredPosition ? engine::tweens::DoAnchorPos(rt, _to.XY(), _duration)
                             : engine::tweens::DoLocalMove(rt, _to, _duration);
}

void Popout::JumpTo(engine::Vector3 _to) const {
  engine::RectTransform* rt = rtMoveContainer.Get();
  if (!rt) return;
  if (useAnchoredPosition)
    rt->SetAnchoredPosition(_to.XY());
  else
    rt->SetLocalPosition(_to);
}

}  // namespace game
