#pragma once
// DressupManager: the dress-up scene ("Dressup"), between the makeup scene and the end screen. It holds
// two category pickers, one for Looks and one for Events, and uses the one of the session's mode (the
// other is switched off). It bursts particles where a new item sits and, in Events, answers the
// player's choices with speech bubbles from the level's encouraging and discouraging lines.
//
//   <DressupManager back="Dressup/Back" hint="Dressup/Hint" next="Dressup/Next" reset="Dressup/Reset"
//                   messageParent="Dressup/Message Parent" particles="Dressup/Particles" bubbleRef="Message Bubble"
//                   categoryBuilderLooks="Dressup/Category Builder Looks"
//                   categoryBuilderEvents="Dressup/Category Builder Events">
//     <positiveMessages><entry address="Positive Messages 1"/> ...</positiveMessages>
//     <negativeMessages><entry address="Negative Messages 1"/> ...</negativeMessages>
//   </DressupManager>
//
// Sections: constants; the scene's interface; lifecycle; bubbles; particles.
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ParticleSystem.h"
#include "game/assets/Pool.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/MessageBubble.h"
#include "game/styling/StylingScene.h"
#include "game/styling/StylingSceneBase.h"

namespace game {

class DressupManager : public StylingSceneBase, public IDressupScene {
 public:
  // ---- constants ----
  static constexpr const char* BACK_SCENE = "Makeup";
  static constexpr const char* NEXT_SCENE = "End Screen";
  static constexpr const char* PARTICLES_SFX = "Particles";
  static constexpr int EMOTICON_COUNT = 5;

  // ---- the scene's interface ----
  // The picker of the session's mode.
  game::CategoryBuilder* CategoryBuilder() override { return Picker(); }
  game::CategoryBuilder* Picker() const override;

  void CreateMessageBubble(MessageType _type) override;
  void ClearAnyMessageBubble() override;
  void EmitParticlesAt(std::vector<engine::Ref<engine::RectTransform>> _positions) override;

  // The bubble shown now, or null.
  MessageBubble* Message() const { return message.Get(); }

  void OnPressBack() override;
  void OnPressNext() override;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  // ---- lifecycle ----
  void Awake() override;
  // Sends the bubbles still out back to their pool before the scene (their parent) goes.
  engine::Task<> ExitPoint() override;

 private:
  // ---- bubbles ----
  engine::Task<> ShowBubble(MessageType _type);
  // ---- particles ----
  engine::Task<> Burst(std::vector<engine::Ref<engine::RectTransform>> _positions);

  engine::ObjectRef<engine::RectTransform> messageParent;
  engine::ObjectRef<game::CategoryBuilder> categoryBuilderLooks;
  engine::ObjectRef<game::CategoryBuilder> categoryBuilderEvents;
  std::vector<engine::AssetRef> positiveMessages;  // per Events level (entry level - 1)
  std::vector<engine::AssetRef> negativeMessages;
  engine::ObjectRef<engine::ParticleSystem> particles;
  engine::AssetRef bubbleRef;

  engine::Ref<Pool> messagePool;
  engine::Ref<MessageBubble> message;
};

// Registers the makeup and dress-up scene controllers (and the character's body) with the engine's component
// registry.
void RegisterStylingSceneComponents();

}  // namespace game
