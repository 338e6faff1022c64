#pragma once
// ModeSelectManager: the two modes and the prize wheel. Choosing a mode starts a fresh session; the
// scene's awake point loads the art every later scene shares, once per process.
#include <memory>
#include <vector>

#include "engine/assets/AssetHold.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "game/core/GameScene.h"

namespace game {

class ModeSelectManager : public GameScene {
 public:
  // The sheets of the atlases the awake point loads, for the scene change to hold from its start
  // (TransitionManager::HoldForController).
  static std::vector<engine::AssetHold::Request> SheetsToHold();

  void OnPressWheelSpin();
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  engine::Task<> AwakePoint() override;
  engine::Task<> ExitPoint() override;

 private:
  engine::ObjectRef<engine::Button> looks;
  engine::ObjectRef<engine::Button> events;
  engine::ObjectRef<engine::Button> wheelSpin;
  std::shared_ptr<engine::Material> looksMaterial;
  std::shared_ptr<engine::Material> eventsMaterial;
};

}  // namespace game
