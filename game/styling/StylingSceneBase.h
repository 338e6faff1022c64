#pragma once
// StylingSceneBase: what the makeup and dress-up scenes share. Both have the four buttons back, hint,
// next and reset and one category picker in use; next asks for at least three layers chosen, reset for
// one, and both follow every change of the session's saved layers. The scenes say where back and next
// go and which picker is theirs.
//
//   <MakeupManager back="Makeup/Back" hint="Makeup/Hint" next="Makeup/Next" reset="Makeup/Reset" .../>
//
// Sections: constants; authored fields; buttons; lifecycle.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/core/GameScene.h"
#include "game/core/Session.h"

namespace game {

class CategoryBuilder;

class StylingSceneBase : public GameScene {
 public:
  // ---- constants ----
  static constexpr const char* HINT_PANEL = "Message";
  static constexpr int USED_FOR_NEXT = 3;  // layers chosen before the look may move on

  // ---- authored fields ----
  void Visit(engine::FieldVisitor& _v) override;

  // ---- buttons ----
  virtual void OnPressBack() = 0;
  virtual void OnPressNext() = 0;
  // Clears every layer of the scene's picker at once; nothing is asked first.
  void OnPressReset();
  // The level's title and description in the message panel.
  void OnPressHint();
  // Next when at least USED_FOR_NEXT layers are chosen, reset when any is.
  void UpdateButtons();

  // The category picker the scene uses; nullptr when it has none.
  virtual game::CategoryBuilder* Picker() const = 0;

 protected:
  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;
  // Builds the picker, then sets the buttons.
  engine::Task<> StartPoint() override;

  // The scene change of a button, loading screen on and nothing faded into it; not awaited.
  static void Load(const std::string& _scene);
  // "<Type> on <path> (<file>:<line>)" for log lines.
  std::string Where() const;

  engine::ObjectRef<engine::Button> back;
  engine::ObjectRef<engine::Button> hint;
  engine::ObjectRef<engine::Button> next;
  engine::ObjectRef<engine::Button> reset;

 private:
  // The session subscribed to (it may be replaced while the scene lives) and the handler's token.
  std::weak_ptr<Session> subscribed;
  int savedLayerToken = 0;
};

}  // namespace game
