#pragma once
// ISpeechBubbles: the pooled speech bubbles as a scene controller uses them: spawn one from its pool
// with some content, or give the bubble shown now new content. The scene keeps the bubble it got and
// forgets it when the bubble says it leaves (OnDespawn); to take it away at once it hands its object back
// to the pool.
//
// The bubble component answers it through a small adapter that the game installs with its components,
// so a scene can be built and tested on its own; tests install a fake. With none installed a scene
// shows no bubbles and says so.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/GameTypes.h"

namespace game {

class Pool;

// The content of a bubble, as its spawn record carries it (with the pool it returns to).
struct SpeechBubbleRequest {
  MessageType Type = MessageType::Neutral;
  std::string Message;
  int EmoticonIndex = 1;            // which emoticon of the type's family; callers draw 1 to 5
  std::function<void()> OnDespawn;  // called when the bubble leaves, before it is back in its pool
};

class ISpeechBubbles {
 public:
  virtual ~ISpeechBubbles() = default;
  // Spawns a bubble from _pool under _parent showing _request; its bubble component, or none when the
  // pool or the spawned object went meanwhile.
  virtual engine::Task<engine::Ref<engine::Component>> Spawn(Pool* _pool, engine::GameObject* _parent,
                                                             SpeechBubbleRequest _request) = 0;
  // Gives a shown bubble (a component Spawn gave) new content: it fades out, takes it and fades in again,
  // and afterwards returns to _pool on its own.
  virtual void TransitionInto(engine::Component* _bubble, Pool* _pool, SpeechBubbleRequest _request) = 0;

  // The installed adapter, or null.
  static ISpeechBubbles* Installed() { return installed.get(); }
  // Replaces the installed adapter (null: none).
  static void Install(std::shared_ptr<ISpeechBubbles> _bubbles) { installed = std::move(_bubbles); }

 private:
  static inline std::shared_ptr<ISpeechBubbles> installed;
};

}  // namespace game
