#pragma once
// FullscreenPanel: base of every dialog. A panel fades its content in when it opens and out when it
// closes (0.2 s), has an optional dimming backdrop inside its content group and an optional close button.
// Derived panels read their record in InitializePanel and undo their own work in ClosePanel.
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "game/ui/FullscreenPanelData.h"


namespace game {

class FullscreenPanel : public engine::Component {
 public:
  static constexpr float FADE_TIME = 0.2f;

  // Prepares the panel from its record and fades it in. Fails when InitializePanel fails; ends early,
  // without a failure, when the panel is destroyed meanwhile (the caller checks its handle).
  engine::Task<> Initialize(std::shared_ptr<FullscreenPanelData> _data);
  // Fades out (unless _immediate), runs ClosePanel and destroys the panel's object. A second call while
  // closing completes at once. The object is destroyed even when ClosePanel fails; the task then fails.
  engine::Task<> Close(bool _immediate);
  // Animates the content group's alpha; completes after _duration seconds of game time.
  engine::Task<> Fade(float _from, float _to, float _duration);

  bool BackgroundEnabled() const;
  void SetBackgroundEnabled(bool _on);
  bool BackgroundIgnoresParentGroups() const;
  void SetBackgroundIgnoresParentGroups(bool _on);
  bool IsClosing() const { return closing; }
  const std::shared_ptr<FullscreenPanelData>& Data() const { return data; }

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  virtual engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data);
  virtual engine::Task<> ClosePanel();
  void Awake() override;

  engine::ObjectRef<engine::CanvasGroup> background;
  engine::ObjectRef<engine::Button> closeButton;

 private:
  engine::ObjectRef<engine::CanvasGroup> group;
  bool closing = false;
  std::shared_ptr<FullscreenPanelData> data;
};

}  // namespace game
