#pragma once
// GameScene: base of every scene controller. A scene change drives five points on the active controller
// (awake, start, stop, exit, after-load); each point first awaits the controller's own operation, then
// runs the work items that objects registered for it, one at a time in registration order, and empties
// the list. A failure stops the point at once: later items do not run and the list keeps them.
#include <functional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameScene : public engine::Component {
 public:
  using Work = std::function<engine::Task<>()>;
  using WorkList = std::vector<Work>;

  // The controller that was enabled last; null once a controller is disabled.
  static GameScene* ActiveScene() { return activeScene.Get(); }

  static void RegisterAwakeWork(Work _work) { OnAwakePoint().push_back(std::move(_work)); }
  static void RegisterStartWork(Work _work) { OnStartPoint().push_back(std::move(_work)); }
  static void RegisterStopWork(Work _work) { OnStopPoint().push_back(std::move(_work)); }
  static void RegisterExitWork(Work _work) { OnExitPoint().push_back(std::move(_work)); }
  static void RegisterAfterLoadWork(Work _work) { OnAfterLoad().push_back(std::move(_work)); }

  // The shared lists, alive for the whole process.
  static WorkList& OnAwakePoint();
  static WorkList& OnStartPoint();
  static WorkList& OnStopPoint();
  static WorkList& OnExitPoint();
  static WorkList& OnAfterLoad();

  // Run by the scene change only, always on ActiveScene().
  engine::Task<> _AwakePoint();
  engine::Task<> _StartPoint();
  engine::Task<> _StopPoint();
  engine::Task<> _ExitPoint();
  engine::Task<> _AfterLoadPoint();

  // Empties every list (tests).
  static void ClearAllWork();

 protected:
  virtual engine::Task<> AwakePoint();
  virtual engine::Task<> StartPoint();
  virtual engine::Task<> StopPoint();
  virtual engine::Task<> ExitPoint();
  virtual engine::Task<> AfterLoadPoint();

  void OnEnable() override { activeScene = engine::Ref<GameScene>(this); }
  void OnDisable() override { activeScene.Reset(); }

 private:
  static engine::Task<> RunList(WorkList& _list);
  static inline engine::Ref<GameScene> activeScene;
};

}  // namespace game
