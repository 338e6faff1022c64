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

  // Opens a panel above the others (with its backdrop on an empty stack). When the panel cannot be built
  // the task fails, its entry is dropped and the panel below is shown again; a panel destroyed while it
  // opens gives no panel.
  static engine::Task<FullscreenPanel*> AddPanel(Template _template);
  static engine::Task<FullscreenPanel*> AddPanel(Template _template, std::shared_ptr<FullscreenPanelData> _data);
  // Replaces the top panel; the stack keeps its size. On an empty stack: nothing, and no panel. When the
  // new panel cannot be built the replaced one is shown again and the task fails.
  static engine::Task<FullscreenPanel*> TransitionPanelInto(Template _template);
  static engine::Task<FullscreenPanel*> TransitionPanelInto(Template _template, std::shared_ptr<FullscreenPanelData> _data);
  // Closes the top panel, uncovering (rebuilding) the one below. An entry below that cannot be rebuilt is
  // dropped and the next one tried; the first such failure, or the top panel's failing ClosePanel, fails
  // the task once the stack is whole again.
  static engine::Task<> PopPanel();
  // Takes away the entry opened with _data (the scene change's loading panel): as PopPanel when it is the
  // top entry, else dropped from the history. Nothing when no entry holds _data.
  static engine::Task<> RemovePanel(std::shared_ptr<FullscreenPanelData> _data);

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
  using Entry = std::pair<Template, std::shared_ptr<FullscreenPanelData>>;

  static bool TopIs(const Entry& _entry);
  static void ReplaceTop(const Template& _template, const std::shared_ptr<FullscreenPanelData>& _data);
  static FullscreenPanel* Instantiate(const Template& _template);
  // Instantiates and initialises a panel. A panel that fails is destroyed and the failure rethrown; one
  // destroyed meanwhile gives nullptr.
  static engine::Task<FullscreenPanel*> Build(Template _template, std::shared_ptr<FullscreenPanelData> _data);
  // Closes the panel a new one covers, at once; its failure is logged, the move goes on.
  static engine::Task<> CloseCovered(engine::Ref<FullscreenPanel> _old);
  // Fades a panel whose content faded out for a move that did not happen back in.
  static engine::Task<> ShowAgain(engine::Ref<FullscreenPanel> _panel);
  static void OnBackKey();
  std::vector<Entry> stack;
};

}  // namespace game
