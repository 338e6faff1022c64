#pragma once
// LSManager: the level select of one mode ("LS Looks", "LS Events"). Its level buttons sit two to a
// page of a paged scroller, which opens on the page of the level last played. It points out a level
// just unlocked with two emitters running round its button, explains a locked level with a speech
// bubble (one bubble, moved from button to button), opens each mode's tutorial once ever and the rate
// panel when the end screen asked for it, and leads to the album once the album holds a photo of the
// mode.
//
// Sections: creation; lifecycle points; the locked-level bubble; the highlight; progress.
#include <memory>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "game/assets/Pool.h"
#include "game/core/GameScene.h"
#include "game/core/GameTypes.h"
#include "game/menus/IMessageBubbles.h"
#include "game/menus/LevelButton.h"
#include "game/ui/HorizontalPagedScroll.h"

namespace game {

class LSManager : public GameScene {
 public:
  // Units the highlight path keeps inside the button's particle rectangle.
  static constexpr float PARTICLE_INSET = 20;
  // The last level whose next one can be pointed at after a low score: two levels a page, six a mode.
  static constexpr int REMIND_LEVEL_LIMIT = 5;
  static constexpr const char* MESSAGE_LOOKS = "Complete the previous level to unlock";
  static constexpr const char* MESSAGE_EVENTS = "Earn at least 5 points in the previous level to unlock";

  // ---- the locked-level bubble ----
  // Shows why _button's level is locked, next to it: the bubble already shown moves there, else one is
  // spawned. Returns at once; the spawn goes on by itself.
  void ShowMessageNotUnlocked(LevelButton* _button);
  // The bubble shown for a locked level, or null.
  engine::GameObject* MessageNotUnlocked() const { return messageNotUnlocked.Get(); }

  // ---- the highlight ----
  bool IsHighlighting() const { return seqA.IsActive() || seqB.IsActive(); }

  // ---- progress ----
  // LastLooksUnlocked or LastEventsUnlocked of the save file, as stored.
  static int LastUnlocked(GameType _type);

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  engine::Task<> AwakePoint() override;
  engine::Task<> StartPoint() override;
  engine::Task<> AfterLoadPoint() override;
  engine::Task<> ExitPoint() override;

 private:
  class SpawnUnderWay;
  engine::Task<> ShowMessage(engine::Ref<LevelButton> _button);
  BubbleContent LockedContent();
  void Highlight(int _level);
  engine::Sequence RunRound(engine::RectTransform* _emitter, const engine::Vector3 (&_corners)[4], int _first,
                            float _height, float _width);
  void OpenTutorial();
  void RemindOfRate();
  void RepairProgress();

  GameType type = GameType::Looks;
  engine::ObjectRef<HorizontalPagedScroll> scroll;
  engine::ObjectRef<engine::Button> album;
  std::vector<engine::ObjectRef<LevelButton>> levels;
  engine::ObjectRef<engine::RectTransform> particleParent;
  engine::ObjectRef<engine::RectTransform> particlesA;
  engine::ObjectRef<engine::RectTransform> particlesB;
  float particleMoveSpeed = 200;
  engine::AssetRef bubbleRef;

  engine::Ref<Pool> messagePool;
  engine::Ref<engine::GameObject> messageNotUnlocked;
  // A spawn under way, and the button a tap asked for meanwhile: the bubble goes there once it is in,
  // so quick taps never make a second bubble.
  bool spawning = false;
  engine::Ref<LevelButton> pendingButton;
  engine::Sequence seqA;
  engine::Sequence seqB;
};

}  // namespace game
