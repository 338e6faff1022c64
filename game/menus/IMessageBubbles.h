#pragma once
// IMessageBubbles: what the level select asks of the pooled speech bubbles. Show one under a parent, or
// give one that is shown new content (it fades out, moves to its new parent's origin and fades in with
// the new text); either way the content's OnDespawn runs when the bubble leaves, so the owner can forget
// it. Sending a bubble back early is the pool's own Despawn.
//
// The game installs the speech bubbles' implementation at start-up; tests install a stand-in. Kept this
// narrow so the level select depends on no more of the bubble than it uses.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "game/core/GameTypes.h"

namespace game {

class Pool;

struct BubbleContent {
  MessageType Type = MessageType::Neutral;
  std::string Message;
  std::function<void()> OnDespawn;
};

class IMessageBubbles {
 public:
  virtual ~IMessageBubbles() = default;
  // A bubble of _pool spawned under _parent with _content; its object, or null when none came.
  virtual engine::Task<engine::GameObject*> Spawn(Pool* _pool, engine::GameObject* _parent, BubbleContent _content) = 0;
  // New content for a bubble of _pool that is shown.
  virtual void TransitionInto(engine::GameObject* _bubble, Pool* _pool, BubbleContent _content) = 0;

  static void Install(std::shared_ptr<IMessageBubbles> _bubbles) { Current() = std::move(_bubbles); }
  // The installed implementation, or null.
  static IMessageBubbles* Installed() { return Current().get(); }

 private:
  static std::shared_ptr<IMessageBubbles>& Current() {
    static std::shared_ptr<IMessageBubbles> current;
    return current;
  }
};

}  // namespace game
