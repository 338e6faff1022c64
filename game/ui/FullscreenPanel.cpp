/*
 * Runs a panel's life as two coroutines around the hooks InitializePanel and ClosePanel, which do
 * nothing by default. Initialize prepares the panel before fading it in; Close fades it out before
 * the cleanup hook and then destroys the object. The references to group, backdrop and button are
 * tested before use, so a panel may lack them.
 */
#include "game/ui/FullscreenPanel.h"

#include <exception>

#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelManager.h"

namespace game {

void FullscreenPanel::Visit(engine::FieldVisitor& _v) {
  _v.Field("group", group);
  _v.Field("background", background);
  _v.Field("closeButton", closeButton);
}

void FullscreenPanel::Awake() {
  if (closeButton) closeButton->OnClick.AddListener([] { PanelManager::PopPanel().Forget(); });
  if (background) background->Transform()->SetSizeDelta({1000, 1000});
}

engine::Task<> FullscreenPanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) { co_return; }
engine::Task<> FullscreenPanel::ClosePanel() { co_return; }

bool FullscreenPanel::BackgroundEnabled() const { return background && background->Owner()->ActiveSelf(); }
void FullscreenPanel::SetBackgroundEnabled(bool _on) {
  if (background) background->Owner()->SetActive(_on);
}
bool FullscreenPanel::BackgroundIgnoresParentGroups() const { return background && background->IgnoreParentGroups(); }
void FullscreenPanel::SetBackgroundIgnoresParentGroups(bool _on) {
  if (background) background->SetIgnoreParentGroups(_on);
}

engine::Task<> FullscreenPanel::Initialize(std::shared_ptr<FullscreenPanelData> _data) {
  // A null record is accepted and leaves the backdrop off.
  SetBackgroundEnabled(_data && _data->EnableBackground);
  data = _data;
  // If the panel dies during this wait, the coroutine ends here and Fade never touches the dead
  // object.
  co_await engine::WhileAlive(this, InitializePanel(_data));
  co_await Fade(0, 1, FADE_TIME);
}

engine::Task<> FullscreenPanel::Close(bool _immediate) {
  if (closing) co_return;
  // Never reset, so a panel closes at most once.
  closing = true;
  if (group) group->SetBlocksRaycasts(false);
  // The object goes on every way out, a failing ClosePanel included: a panel left half-closed (faded,
  // deaf to touches, marked closing) could never be closed again.
  engine::Ref<engine::GameObject> owner(Owner());
  std::exception_ptr failure;
  try {
    // An immediate close skips only the fade; ClosePanel is still awaited.
    if (!_immediate) co_await engine::WhileAlive(this, Fade(1, 0, FADE_TIME));
    co_await engine::WhileAlive(this, ClosePanel());
  } catch (const engine::ObjectGone&) {
    throw;  // already destroyed: nothing is left to do
  } catch (...) {
    failure = std::current_exception();
  }
  if (engine::GameObject* o = owner.Get()) {
    if (_immediate)
      engine::GameObject::DestroyImmediate(o);
    else
      engine::GameObject::Destroy(o);
  }
  // Rethrown only after the destruction; from there on only locals are used, as this panel may
  // already be gone.
  if (failure) std::rethrow_exception(failure);
}

engine::Task<> FullscreenPanel::Fade(float _from, float _to, float _duration) {
  if (engine::CanvasGroup* g = group.Get()) {
    g->SetAlpha(_from);
    engine::tweens::DoFade(g, _to, _duration);
  }
  // The tween itself is not awaited: this delay of equal length stands in for it, and runs even
  // without a group.
  co_await engine::Delay(_duration);
}

}  // namespace game
