/*
 * Builds ready-made tweens from a getter and a setter that each hold a Ref to the component. Each
 * call gives the pair to TweenManager::To and then sets the component's key as the target. The
 * lambdas test the Ref every time they run: when it is empty, the getter returns a default value
 * and the setter does nothing. The pointer passed in must not be null, because its Key() is read
 * straight away.
 */
#pragma once
// Tweens of engine objects. Each is bound to the animated component, so it dies with it and can be
// killed with KillTweensOf(component->Key()).
#include "engine/core/RectTransform.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/tween/TweenManager.h"

namespace engine::tweens {

inline Tween DoFade(CanvasGroup* _group, float _to, float _duration) {
  Ref<CanvasGroup> g(_group);
  // The lambdas capture the Ref, not the raw pointer, since they run on later frames when the
  // group may be gone.
  return TweenManager::To<float>([g] { return g ? g->Alpha() : 0.f; }, [g](float _a) { if (g) g->SetAlpha(_a); }, _to, _duration)
      .SetTarget(_group->Key());
}

inline Tween DoFade(Graphic* _graphic, float _to, float _duration) {
  Ref<Graphic> g(_graphic);
  return TweenManager::To<float>([g] { return g ? g->Alpha() : 0.f; }, [g](float _a) { if (g) g->SetAlpha(_a); }, _to, _duration)
      .SetTarget(_graphic->Key());
}

inline Tween DoColor(Graphic* _graphic, Color _to, float _duration) {
  Ref<Graphic> g(_graphic);
  // Writes the whole colour at every step, so a colour set elsewhere while this runs is
  // overwritten by the next step.
  return TweenManager::To<Color>([g] { return g ? g->GetColor() : Color{}; }, [g](Color _c) { if (g) g->SetColor(_c); }, _to, _duration)
      .SetTarget(_graphic->Key());
}

// Drives both axes. Running it together with DoAnchorPosY on the same rect makes both write y, and
// the later write of the frame wins.
inline Tween DoAnchorPos(RectTransform* _rect, Vector2 _to, float _duration) {
  Ref<RectTransform> r(_rect);
  return TweenManager::To<Vector2>([r] { return r ? r->AnchoredPosition() : Vector2{}; },
                                   [r](Vector2 _v) { if (r) r->SetAnchoredPosition(_v); }, _to, _duration)
      .SetTarget(_rect->Key());
}

inline Tween DoAnchorPosY(RectTransform* _rect, float _to, float _duration) {
  Ref<RectTransform> r(_rect);
  // The setter reads x afresh at each step instead of keeping the value from the start, so
  // something else can move x while this tween drives y.
  return TweenManager::To<float>([r] { return r ? r->AnchoredPosition().y : 0.f; },
                                 [r](float _y) { if (r) r->SetAnchoredPosition({r->AnchoredPosition().x, _y}); }, _to, _duration)
      .SetTarget(_rect->Key());
}

// Sets all three coordinates, z included; use DoLocalMoveY to leave x and z to others.
inline Tween DoLocalMove(RectTransform* _rect, Vector3 _to, float _duration) {
  Ref<RectTransform> r(_rect);
  return TweenManager::To<Vector3>([r] { return r ? r->LocalPosition() : Vector3{}; },
                                   [r](Vector3 _v) { if (r) r->SetLocalPosition(_v); }, _to, _duration)
      .SetTarget(_rect->Key());
}

inline Tween DoLocalMoveY(RectTransform* _rect, float _to, float _duration) {
  Ref<RectTransform> r(_rect);
  return TweenManager::To<float>([r] { return r ? r->LocalPosition().y : 0.f; },
                                 [r](float _y) {
                                   if (!r) return;
                                   // Read at every step, for the same reason as in DoAnchorPosY: x
                                   // and z keep whatever values they have now.
                                   Vector3 p = r->LocalPosition();
                                   r->SetLocalPosition({p.x, _y, p.z});
                                 },
                                 _to, _duration)
      .SetTarget(_rect->Key());
}

inline Tween DoSizeDelta(RectTransform* _rect, Vector2 _to, float _duration) {
  Ref<RectTransform> r(_rect);
  // Tweens the size delta as it is stored; the anchored position is not written here.
  return TweenManager::To<Vector2>([r] { return r ? r->SizeDelta() : Vector2{}; },
                                   [r](Vector2 _v) { if (r) r->SetSizeDelta(_v); }, _to, _duration)
      .SetTarget(_rect->Key());
}

inline Tween DoScale(RectTransform* _rect, Vector3 _to, float _duration) {
  Ref<RectTransform> r(_rect);
  return TweenManager::To<Vector3>([r] { return r ? r->LocalScale() : Vector3{}; },
                                   [r](Vector3 _v) { if (r) r->SetLocalScale(_v); }, _to, _duration)
      .SetTarget(_rect->Key());
}

// Scales z as well: a _to of 1.5 becomes {1.5, 1.5, 1.5}.
inline Tween DoScale(RectTransform* _rect, float _to, float _duration) { return DoScale(_rect, Vector3{_to, _to, _to}, _duration); }

// Rotation about z in degrees, straight from the current angle to _to (no wrapping).
inline Tween DoLocalRotate(RectTransform* _rect, float _to, float _duration) {
  // The angle is tweened as a plain number, so going from 350 to 10 turns back through 340 degrees
  // rather than on through 20. For the short way, pass 370.
  Ref<RectTransform> r(_rect);
  return TweenManager::To<float>([r] { return r ? r->LocalRotation() : 0.f; },
                                 [r](float _a) { if (r) r->SetLocalRotation(_a); }, _to, _duration)
      .SetTarget(_rect->Key());
}

}  // namespace engine::tweens
