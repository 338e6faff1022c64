/*
 * Sets the title screen up in Awake: the label is written, two endless tweens start, and the fade
 * is handed over as start work. A missing reference skips only its own step.
 */
#include "game/menus/CoverManager.h"

#include "engine/platform/Application.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/ScreenFader.h"

namespace game {

void CoverManager::Visit(engine::FieldVisitor& _v) {
  _v.Field("versionDisplay", versionDisplay);
  _v.Field("characterHead", characterHead);
  _v.Field("titleHeart", titleHeart);
}

void CoverManager::Awake() {
  if (versionDisplay)
    versionDisplay->SetText(std::string(engine::Application::ProductName()) + " v" +
                            std::string(engine::Application::Version()));
  if (engine::RectTransform* head = characterHead.Get()) {
    // Starting at 2 and turning to -2 makes the yoyo swing evenly about zero, 3 s each way.
    head->SetLocalRotation(2);
    engine::tweens::DoLocalRotate(head, -2, 3)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (engine::RectTransform* heart = titleHeart.Get()) {
    engine::tweens::DoLocalMoveY(heart, heart->LocalPosition().y + 10, 3)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  RegisterStartWork([] { return ScreenFader::Fade(1, 0, 0.5f, engine::Color::White()); });
}

void CoverManager::OnDestroy() {
  // Tweens with -1 loops don't finish by themselves, so they are ended here with the scene object.
  if (characterHead) engine::TweenManager::KillTweensOf(characterHead->Key());
  if (titleHeart) engine::TweenManager::KillTweensOf(titleHeart->Key());
}

engine::Task<> CoverManager::AwakePoint() { co_return; }

}  // namespace game
