#pragma once
// MessageBubble: a speech balloon with a line of text and, for praise or blame, an emoticon. It is a
// pooled object: Pool::Spawn gives it a MessageBubbleData, it fades in, stays `duration` seconds, fades
// out, tells its data's owner (OnDespawn) and goes back to its pool by itself. While it is out it can be
// given new content (TransitionInto: out, new content, in again) or be sent away early (End).
//
//   <Object name="Message Bubble">
//     <CanvasGroup alpha="0" interactable="false" blocksRaycasts="false"/>
//     <MessageBubble group="Message Bubble" bubble="Message Bubble/Bubble" text="Message Bubble/Bubble/Text"
//                    emoticonOutline="Message Bubble/Emoticon Outline"
//                    emoticon="Message Bubble/Emoticon Outline/Emoticon" duration="3"/>
//     ...
//   </Object>
//
// Every fade acts on the group's alpha and takes FADE_TIME. Spawning, TransitionInto and End each start
// one tween sequence; starting one kills the running one without completing it, so the old sequence's
// callbacks (its OnDespawn among them) never run, and OnDespawn runs exactly once per sequence that plays
// to its end.
//
// Sprites come from the atlas "Runtime": the balloon is named after the type ("Neutral", "Positive",
// "Negative"), the emoticon and its outline after the type and the index ("Positive3"). The three images
// get their own split-alpha material the first time content is shown, kept for the bubble's life.
//
// Sections: constants; authored fields; pool notifications; showing; lifecycle.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"
#include "game/assets/IPoolable.h"
#include "game/styling/MessageBubbleData.h"

namespace game {

class MessageBubble : public engine::Component, public IPoolable {
 public:
  // ---- constants ----
  static constexpr float FADE_TIME = 0.2f;
  // Where the emoticon sits over its outline, so the outline shows as a rim below and to the left.
  static constexpr engine::Vector2 EMOTICON_OFFSET{4, -4};
  static constexpr const char* ATLAS = "Runtime";

  // ---- authored fields ----
  void Visit(engine::FieldVisitor& _v) override;

  // ---- pool notifications ----
  // Before activation: takes the record, resets scale, position and alpha, shows the content. A record of
  // another type is logged and fails the spawn.
  engine::Task<> OnSpawn(std::shared_ptr<IPoolableSpawnData> _data) override;
  // After activation: starts the fade in, the stay and the fade out that end with the way back.
  engine::Task<> OnPostSpawn(std::shared_ptr<IPoolableSpawnData> _data) override;
  // Back in the pool's queue: whatever sequence still runs stops, so a bubble its owner brought back early
  // does not leave a second time.
  engine::Task<> OnPreDespawn() override;
  engine::Task<> OnDespawn() override { return engine::Task<>::Completed(); }

  // ---- showing ----
  // Replaces the content of a bubble that is out: fades out, sits at its parent's origin with the new
  // content, fades in and then leaves as a spawned bubble does. The current record's OnDespawn is not
  // called: the new record takes its place.
  void TransitionInto(std::shared_ptr<MessageBubbleData> _data);
  // Fades out from the current alpha and leaves.
  void End();

  const std::shared_ptr<MessageBubbleData>& Data() const { return data; }
  float Duration() const { return duration; }

 protected:
  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;

 private:
  // Logs "MessageBubble requires MessageBubbleData data" and makes the failed task a spawn returns.
  static engine::Task<> Refuse();
  void GenerateContent(const MessageBubbleData& _data);
  void GiveOwnMaterials();
  void ResetPlacement();
  // A new sequence in place of the running one (killed, not completed).
  engine::Sequence& NewSequence();
  // A fade of the group, or the same time doing nothing when the template has no group.
  void AppendFade(float _to);
  // Fade in, stay, fade out, leave with _data.
  void AppendShowAndLeave(std::shared_ptr<MessageBubbleData> _data);
  // The end of a sequence: _data's OnDespawn, then back to _data's pool (not awaited).
  void Leave(const std::shared_ptr<MessageBubbleData>& _data);
  std::string Where() const;

  engine::ObjectRef<engine::CanvasGroup> group;
  engine::ObjectRef<engine::Image> bubble;
  engine::ObjectRef<engine::Image> emoticon;
  engine::ObjectRef<engine::Image> emoticonOutline;  // shown only for praise or blame
  engine::ObjectRef<engine::Text> text;
  float duration = 3;  // seconds fully shown

  engine::Sequence seq;
  std::shared_ptr<MessageBubbleData> data;
  // Made on the first content shown, destroyed with the bubble.
  std::shared_ptr<engine::Material> bubbleMaterial;
  std::shared_ptr<engine::Material> emoticonMaterial;
  std::shared_ptr<engine::Material> emoticonOutlineMaterial;
};

// Registers MessageBubble for scene and template files.
void RegisterMessageBubble();

}  // namespace game
