/*
 * Shared behaviour of the styling scene controllers: it connects the four buttons, builds the
 * category picker and keeps the next and reset buttons in step with the number of used categories.
 * Awake subscribes to the session's layer changes, each of which leads to UpdateButtons; OnDestroy
 * ends the subscription.
 */
#include "game/styling/StylingSceneBase.h"

#include "engine/core/Log.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionManager.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/CurrentSession.h"
#include "game/ui/Extensions.h"
#include "game/ui/MessagePanelData.h"
#include "game/ui/PanelManager.h"

namespace game {

// ---- authored fields ----

void StylingSceneBase::Visit(engine::FieldVisitor& _v) {
  // Each string is the name of the field in the authored scene data.
  _v.Field("back", back);
  _v.Field("hint", hint);
  _v.Field("next", next);
  _v.Field("reset", reset);
}

std::string StylingSceneBase::Where() const {
  std::string at = AuthoredAt();
  std::string path = Owner() ? Owner()->Path() : std::string("no object");
  return TypeName() + " on " + Extensions::Color(path, "cyan") + (at.empty() ? "" : " (" + at + ")");
}

// ---- lifecycle ----

void StylingSceneBase::Awake() {
  // Listeners owned by this controller are dropped with it, so they may use it directly.
  if (back) back->OnClick.AddListener(this, [this] { OnPressBack(); });
  if (hint) hint->OnClick.AddListener(this, [this] { OnPressHint(); });
  if (next) next->OnClick.AddListener(this, [this] { OnPressNext(); });
  if (reset) reset->OnClick.AddListener(this, [this] { OnPressReset(); });
  if (std::shared_ptr<Session> session = GameManager::Session) {
    // The session can outlive this controller, so the callback holds a handle and does nothing
    // once the controller is gone.
    engine::Ref<StylingSceneBase> self(this);
    // Whatever layer changed and to whatever value: the count is taken afresh.
    savedLayerToken = session->OnSavedLayerChanged.Subscribe([self](const std::string&, int) {
      if (StylingSceneBase* scene = self.Get()) scene->UpdateButtons();
    });
    // Remembers which session holds the token, as GameManager::Session may be another one by the
    // time of OnDestroy.
    subscribed = session;
  }
}

void StylingSceneBase::OnDestroy() {
  // If the session has gone already, its subscriptions went with it.
  if (std::shared_ptr<Session> session = subscribed.lock()) session->OnSavedLayerChanged.Unsubscribe(savedLayerToken);
  subscribed.reset();
  savedLayerToken = 0;
}

engine::Task<> StylingSceneBase::StartPoint() {
  // A missing picker is logged and the scene goes on, with the buttons set for 0 used categories.
  if (game::CategoryBuilder* picker = Picker())
    picker->Build();
  else
    engine::Log::Error(Where() + " has no category picker to build");
  UpdateButtons();
  co_return;
}

// The load runs on by itself; nobody waits for it.
void StylingSceneBase::Load(const std::string& _scene) { TransitionManager::LoadScene(_scene, true, false).Forget(); }

// ---- buttons ----

void StylingSceneBase::UpdateButtons() {
  // Counts afresh on each call, so calling it more often than needed does no harm.
  game::CategoryBuilder* picker = Picker();
  int used = picker ? picker->CountUsedCategories() : 0;
  if (engine::Button* b = next.Get()) b->SetInteractable(used >= USED_FOR_NEXT);
  if (engine::Button* b = reset.Get()) b->SetInteractable(used > 0);
}

void StylingSceneBase::OnPressReset() {
  if (game::CategoryBuilder* picker = Picker()) picker->ResetAll();
  // The layers that were already clear raise no change; the buttons follow what is shown now.
  UpdateButtons();
}

void StylingSceneBase::OnPressHint() {
  auto panel = PrefabManager::GetPrefab(HINT_PANEL);
  // Without the template the press has no effect beyond the log entry.
  if (!panel) {
    engine::Log::Error("No \"" + std::string(HINT_PANEL) + "\" panel template: " + Where() + " shows no hint");
    return;
  }
  auto data = std::make_shared<MessagePanelData>();
  data->EnableBackground = true;
  data->Message = CurrentSession().Hint;
  PanelManager::AddPanel(panel, data).Forget();
}

}  // namespace game
