#pragma once
// LoadingPanel: the notice shown while a scene changes. A stripe runs across its bar and the words
// "Loading. Please wait" gain a dot every half second, back to none after three.
#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class LoadingPanel : public FullscreenPanel {
 public:
  static constexpr const char* LOADING_TEXT = "Loading. Please wait";
  static constexpr float DOT_TIME = 0.5f;
  static constexpr float BAR_TIME = 0.6f;
  static constexpr float BAR_END_X = -71.5f;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;
  engine::Task<> ClosePanel() override;
  void OnDestroy() override;

 private:
  void StopAnimations();

  engine::ObjectRef<engine::RectTransform> panel;
  engine::ObjectRef<engine::RectTransform> bar;
  engine::ObjectRef<engine::Text> text;
  engine::Tween barTween;
  engine::Sequence textSeq;
};

}  // namespace game
