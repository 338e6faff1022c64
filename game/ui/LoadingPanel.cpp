#include "game/ui/LoadingPanel.h"

#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/core/CameraManager.h"

namespace game {

void LoadingPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("panel", panel);
  _v.Field("bar", bar);
  _v.Field("text", text);
}

engine::Task<> LoadingPanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  // The middle of the usable band, not of the screen, so a notch or a pillar-box never covers it.
  if (engine::RectTransform* p = panel.Get()) {
    p->SetAnchorMin(CameraManager::AnchorCenter());
    p->SetAnchorMax(CameraManager::AnchorCenter());
    p->SetAnchoredPosition({0, 0});
  }
  if (engine::RectTransform* b = bar.Get())
    barTween = engine::tweens::DoLocalMove(b, {BAR_END_X, 0, 0}, BAR_TIME)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Restart);
  if (engine::Text* t = text.Get()) {
    t->SetText(LOADING_TEXT);
    engine::Ref<engine::Text> label(t);
    auto addDot = [label] { if (label) label->SetText(label->GetText() + "."); };
    textSeq = engine::TweenManager::CreateSequence();
    textSeq.AppendInterval(DOT_TIME)
        .AppendCallback(addDot)
        .AppendInterval(DOT_TIME)
        .AppendCallback(addDot)
        .AppendInterval(DOT_TIME)
        .AppendCallback(addDot)
        .AppendInterval(DOT_TIME)
        .AppendCallback([label] { if (label) label->SetText(LOADING_TEXT); })
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(t->Key());
  }
  co_return;
}

engine::Task<> LoadingPanel::ClosePanel() {
  StopAnimations();
  co_return;
}

// A panel destroyed without closing (the whole tree torn down) still stops its endless loops.
void LoadingPanel::OnDestroy() {
  StopAnimations();
  FullscreenPanel::OnDestroy();
}

void LoadingPanel::StopAnimations() {
  barTween.Kill();
  textSeq.Kill();
}

}  // namespace game
