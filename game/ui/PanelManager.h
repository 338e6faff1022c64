#pragma once
// PanelManager: the stack of opened panels and the owner of the back key. Only the top panel is a live
// object (the first child of the manager's object, in the resident main scene, so it survives scene
// changes); the entries below are (template, record) pairs, rebuilt when uncovered. Every move fades
// for 0.2 s and blocks keys and clicks while it runs.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/SceneFile.h"
#include "game/core/Singleton.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class PanelManager : public Singleton<PanelManager> {
 public:
  using Template = std::shared_ptr<engine::SceneDocument>;

  // Opens a panel above the others (with its backdrop on an empty stack).
  static engine::Task<FullscreenPanel*> AddPanel(Template _template);
  static engine::Task<FullscreenPanel*> AddPanel(Template _template, std::shared_ptr<FullscreenPanelData> _data);
  // Replaces the top panel; the stack keeps its size. On an empty stack: nothing, and no panel.
  static engine::Task<FullscreenPanel*> TransitionPanelInto(Template _template);
  static engine::Task<FullscreenPanel*> TransitionPanelInto(Template _template, std::shared_ptr<FullscreenPanelData> _data);
  // Closes the top panel, uncovering (rebuilding) the one below.
  static engine::Task<> PopPanel();

  static int Count();
  // While set, the back key calls it instead of the default behaviour.
  static inline std::function<void()> OnBack;
  static inline engine::Event<> OnCountChanged;

  // The live panel, if any.
  static FullscreenPanel* LivePanel();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static FullscreenPanel* Instantiate(const Template& _template);
  static void OnBackKey();
  std::vector<std::pair<Template, std::shared_ptr<FullscreenPanelData>>> stack;
};

}  // namespace game
