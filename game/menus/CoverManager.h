#pragma once
// CoverManager: the title screen. Shows the name and version, rocks the character's head and bobs the
// title heart for ever, and fades in from white during its start point.
#include "engine/core/RectTransform.h"
#include "engine/render/Text.h"
#include "game/core/GameScene.h"

namespace game {

class CoverManager : public GameScene {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  engine::Task<> AwakePoint() override;

 private:
  engine::ObjectRef<engine::Text> versionDisplay;
  engine::ObjectRef<engine::RectTransform> characterHead;
  engine::ObjectRef<engine::RectTransform> titleHeart;
};

}  // namespace game
