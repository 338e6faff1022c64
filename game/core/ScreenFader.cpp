/*
 * Fades one shared layer by starting an alpha tween and waiting for the same duration beside it,
 * with a running count to settle overlapping fades.
 */
#include "game/core/ScreenFader.h"

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

namespace game {

void ScreenFader::Visit(engine::FieldVisitor& _v) {
  Singleton::Visit(_v);
  _v.Field("text", text);
  _v.Field("group", group);
  _v.Field("image", image);
}

void ScreenFader::FindParts() {
  if (!group) group = Owner()->GetComponent<engine::CanvasGroup>();
  if (!image) image = Owner()->GetComponent<engine::Image>();
}

engine::Task<> ScreenFader::Fade(float _from, float _to, float _duration, engine::Color _color) {
  ScreenFader* f = Instance();
  if (!f) co_return;
  f->FindParts();
  // This local reference is tested again after the delay, since the group may be destroyed while
  // the coroutine waits.
  engine::Ref<engine::CanvasGroup> group(f->group.Get());
  // The latest fade owns the layer (its tween replaces the earlier one), so only its end frees touches.
  const unsigned fade = ++fadesStarted;
  if (group) group->SetBlocksRaycasts(true);
  if (f->image) f->image->SetColor(_color);
  if (group) {
    // An earlier tween left running would keep writing its own alpha against the new one.
    engine::TweenManager::KillTweensOf(group->Key());
    group->SetAlpha(_from);
    engine::tweens::DoFade(group.Get(), _to, _duration);
  }
  co_await engine::Delay(_duration);
  // If fade 1 lasts 2 s and fade 2 starts after 1 s, fade 1 wakes with fade = 1 and fadesStarted =
  // 2, and leaves the touches blocked.
  if (group && fade == fadesStarted) group->SetBlocksRaycasts(false);
}

std::string ScreenFader::Text() {
  ScreenFader* f = Instance();
  return f && f->text ? f->text->GetText() : std::string();
}

void ScreenFader::SetText(const std::string& _text) {
  ScreenFader* f = Instance();
  if (f && f->text) f->text->SetText(_text);
}

}  // namespace game
