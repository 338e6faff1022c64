#include "game/ui/ShrinkButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Shortcuts.h"
#include "game/assets/PrefabManager.h"
#include "game/core/AudioManager.h"
#include "game/core/TransitionManager.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {

void ShrinkButton::Visit(engine::FieldVisitor& _v) {
  engine::Button::Visit(_v);
  _v.Field("shrinkFactor", shrinkFactor);
  _v.Field("hasSFX", hasSFX);
  _v.Field("sfxName", sfxName);
  _v.Field("hasPanel", hasPanel);
  _v.Field("panelName", panelName);
  _v.Field("hasLoading", hasLoading);
  _v.Field("sceneToLoad", sceneToLoad);
}

void ShrinkButton::Awake() {
  engine::Button::Awake();
  if (engine::Graphic* g = TargetGraphic()) g->Transform()->SetLocalScale({1, 1, 1});
  // A button authored disabled shows its labels disabled from the start, as it would once switched off.
  if (!Interactable()) TintDescendants(false);
  // Listeners owned by this button: the event drops them once it is gone, so a click racing its
  // destruction (an earlier listener's panel destroying it) never reaches a dead object.
  if (hasSFX) {
    std::string name = sfxName;
    OnClick.AddListener(this, [name] { AudioManager::PlaySFX(name).Forget(); });
  }
  if (hasPanel) OnClick.AddListener(this, [this] { OnClickPanel(); });
  if (hasLoading) OnClick.AddListener(this, [this] { OnClickScene(); });
}

void ShrinkButton::OnDestroy() {
  // The target graphic may sit on another object that outlives the button.
  if (engine::Graphic* g = TargetGraphic()) engine::TweenManager::KillTweensOf(g->Transform()->Key());
  engine::Button::OnDestroy();
}

void ShrinkButton::OnClickPanel() {
  auto prefab = PrefabManager::GetPrefab(panelName);
  if (!prefab) {
    // An unknown name is an authoring slip: say which button and which name, and open nothing.
    engine::Log::Error(Extensions::Color(Owner()->Path(), "cyan") + " cannot open the panel " +
                       Extensions::Color(panelName, "cyan") + ": no template of that name");
    return;
  }
  PanelManager::AddPanel(prefab).Forget();
}

void ShrinkButton::OnClickScene() {
  if (sceneToLoad.empty()) {
    engine::Log::Error(Extensions::Color(Owner()->Path(), "cyan") + " has no scene to load");
    return;
  }
  TransitionManager::LoadScene(sceneToLoad, true, false).Forget();
}

void ShrinkButton::OnPointerDown(engine::PointerEventData& _e) {
  engine::Button::OnPointerDown(_e);
  if (IsInteractable()) ProcessPressed(true);
}

void ShrinkButton::OnPointerUp(engine::PointerEventData& _e) {
  engine::Button::OnPointerUp(_e);
  if (IsInteractable()) ProcessPressed(false);
}

void ShrinkButton::ProcessPressed(bool _pressed) {
  if (engine::Graphic* g = TargetGraphic()) {
    engine::RectTransform* rt = g->Transform();
    engine::TweenManager::KillTweensOf(rt->Key());
    engine::tweens::DoScale(rt, _pressed ? shrinkFactor : 1.f, SHRINK_TIME);
  }
  OnPressedChanged.Raise(_pressed);
}

void ShrinkButton::OnSetInteractable(bool _on) {
  if (!_on) ProcessPressed(false);
  TintDescendants(_on);
}

void ShrinkButton::TintDescendants(bool _on) {
  engine::Graphic* target = TargetGraphic();
  if (!target) return;
  std::vector<engine::Graphic*> found;
  std::vector<engine::Image*> images;
  std::vector<engine::Text*> labels;
  // Hidden children too: one that is shown later must already look the part.
  target->Owner()->GetComponentsInChildren(images, true);
  target->Owner()->GetComponentsInChildren(labels, true);
  found.insert(found.end(), images.begin(), images.end());
  found.insert(found.end(), labels.begin(), labels.end());
  std::erase_if(tinted, [](const Tinted& _t) { return !_t.Target; });
  engine::Color tint = _on ? NormalColor() : DisabledColor();
  for (engine::Graphic* g : found) {
    if (g == target) continue;
    auto it = std::find_if(tinted.begin(), tinted.end(), [g](const Tinted& _t) { return _t.Target.Get() == g; });
    if (it == tinted.end()) it = tinted.insert(tinted.end(), Tinted{engine::Ref<engine::Graphic>(g), g->GetColor(), {}});
    // A colour someone else wrote since our last tint is the graphic's new own colour.
    else if (g->GetColor() != it->Written) it->Base = g->GetColor();
    it->Written = it->Base * tint;
    g->SetColor(it->Written);
  }
}

}  // namespace game
