#pragma once
// PooledMessageBubbles: the speech bubbles as the level select asks for them (IMessageBubbles), served by
// pooled MessageBubble objects. Installed once at start-up by InstallPooledMessageBubbles.
#include "game/menus/IMessageBubbles.h"

namespace game {

class PooledMessageBubbles : public IMessageBubbles {
 public:
  engine::Task<engine::GameObject*> Spawn(Pool* _pool, engine::GameObject* _parent, BubbleContent _content) override;
  void TransitionInto(engine::GameObject* _bubble, Pool* _pool, BubbleContent _content) override;
};

void InstallPooledMessageBubbles();

}  // namespace game
