#include "game/core/GameScene.h"

namespace game {

GameScene::WorkList& GameScene::OnAwakePoint() {
  static WorkList list;
  return list;
}
GameScene::WorkList& GameScene::OnStartPoint() {
  static WorkList list;
  return list;
}
GameScene::WorkList& GameScene::OnStopPoint() {
  static WorkList list;
  return list;
}
GameScene::WorkList& GameScene::OnExitPoint() {
  static WorkList list;
  return list;
}
GameScene::WorkList& GameScene::OnAfterLoad() {
  static WorkList list;
  return list;
}

void GameScene::ClearAllWork() {
  OnAwakePoint().clear();
  OnStartPoint().clear();
  OnStopPoint().clear();
  OnExitPoint().clear();
  OnAfterLoad().clear();
}

engine::Task<> GameScene::AwakePoint() { co_return; }
engine::Task<> GameScene::StartPoint() { co_return; }
engine::Task<> GameScene::StopPoint() { co_return; }
engine::Task<> GameScene::ExitPoint() { co_return; }
engine::Task<> GameScene::AfterLoadPoint() { co_return; }

// Items are invoked by index, so an item may register work for a different point while it runs (that
// list grows, this one does not). The list is cleared only when every item has finished.
engine::Task<> GameScene::RunList(WorkList& _list) {
  for (size_t i = 0; i < _list.size(); ++i) {
    Work work = _list[i];  // a copy: the list may move in memory while the item runs
    co_await work();
  }
  _list.clear();
}

engine::Task<> GameScene::_AwakePoint() {
  co_await AwakePoint();
  co_await RunList(OnAwakePoint());
}
engine::Task<> GameScene::_StartPoint() {
  co_await StartPoint();
  co_await RunList(OnStartPoint());
}
engine::Task<> GameScene::_StopPoint() {
  co_await StopPoint();
  co_await RunList(OnStopPoint());
}
engine::Task<> GameScene::_ExitPoint() {
  co_await ExitPoint();
  co_await RunList(OnExitPoint());
}
engine::Task<> GameScene::_AfterLoadPoint() {
  co_await AfterLoadPoint();
  co_await RunList(OnAfterLoad());
}

}  // namespace game
