#pragma once
// EndScreenManager: the end screen ("End Screen"), the last scene of a level. The item layers show the
// session's saved items by themselves, so the character wears what was chosen. In Looks the screen pays
// a small reward for using enough categories; in Events it scores the look against the event, out of
// 10, and pays ten coins a point (Scoring). Next records the progress (LevelProgress) and goes back to
// the level select through the coin award, or at once when there is nothing to award. Flip mirrors the
// character; photo captures the screen for the photo panel.
//
// Sections: constants; the screen's interface; lifecycle; buttons; bubbles; the photo routine.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/io/Texture.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/assets/Pool.h"
#include "game/core/GameScene.h"
#include "game/styling/MessageBubble.h"
#include "game/ui/ZoomView.h"

namespace game {

class EndScreenManager : public GameScene {
 public:
  // ---- constants ----
  static constexpr const char* BACKGROUND_ATLAS = "End Screen Backgrounds";
  static constexpr const char* BACKGROUND_SPRITE = "End Screen ";  // followed by the Events level
  static constexpr int GRUNGE_LEVEL = 6;                            // the level that shows grungeCamera
  static constexpr float CHARACTER_SCROLL_START = 0.1f;             // normalised, 0 = bottom
  static constexpr float PHOTO_DELAY = 0.5f;                        // seconds for the controls to slide away
  static constexpr int EMOTICON_COUNT = 5;
  static constexpr const char* MATCH_THE_EVENT = "Try using items that match the event!";
  static constexpr const char* COIN_AWARD = "Coin Award";
  static constexpr const char* PHOTO_PANEL = "Photo";
  static constexpr const char* BODY_ATLAS = "Defaults";
  static constexpr const char* BODY_SPRITE = "Body ";  // followed by the level: each level has its own model

  // ---- the screen's interface ----
  // Whether item _index of any category suits the session's Events level.
  static bool IsItemGoodForThisEvent(int _index);

  // Computed once, on creation, from the session.
  float Score() const { return score; }
  int Reward() const { return reward; }
  // The bubble shown now, or null.
  MessageBubble* Message() const { return message.Get(); }
  // The last photo taken, or null.
  const std::shared_ptr<engine::Texture>& Screenshot() const { return screenshot; }

  void OnPressBack();
  void OnPressNext();
  void OnPressFlip();
  void OnPressPhoto();

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  // ---- lifecycle ----
  void Awake() override;
  engine::Task<> AwakePoint() override;
  engine::Task<> StartPoint() override;
  engine::Task<> ExitPoint() override;

 private:
  void ComputeScoreAndReward();
  void ShowEventBackground();
  void ShowModel();
  // ---- bubbles ----
  // A random line of the complete-look texts of the session's Looks level; empty when there is none.
  std::string CompleteLookLine() const;
  engine::Task<> ShowMessage(std::string _text);
  // ---- the photo routine ----
  engine::Task<> TakePhoto();

  engine::ObjectRef<engine::Button> back;
  engine::ObjectRef<engine::Button> next;
  engine::ObjectRef<engine::Button> flip;
  engine::ObjectRef<engine::Button> photo;
  engine::ObjectRef<ZoomView> characterContainer;
  engine::ObjectRef<engine::RectTransform> flipContainer;
  engine::ObjectRef<engine::ScrollView> characterScroll;
  engine::ObjectRef<engine::Image> background;
  engine::ObjectRef<engine::Image> body;  // the character's base layer: the level's model
  engine::ObjectRef<engine::GameObject> grungeCamera;
  engine::ObjectRef<engine::RectTransform> messageParent;
  engine::ObjectRef<engine::Text> result;
  std::vector<engine::AssetRef> messages;  // per Looks level (entry level - 1): complete-look lines
  engine::AssetRef bubbleRef;

  engine::Ref<Pool> messagePool;
  engine::Ref<MessageBubble> message;
  float score = 1;
  int reward = 0;
  std::shared_ptr<engine::Texture> screenshot;
  // The model's own split-alpha material: the atlas hands its alpha texture to the image's material.
  std::shared_ptr<engine::Material> bodyMaterial;
};

// Registers the end screen's components with the engine's component registry.
void RegisterEndScreenComponents();

}  // namespace game
