#pragma once
// MessageBubbleData: what a speech bubble shows and where it goes afterwards. Given to Pool::Spawn (the
// bubble takes it in OnSpawn) or to MessageBubble::TransitionInto.
//
//   auto data = std::make_shared<MessageBubbleData>();
//   data->Type = MessageType::Positive;
//   data->Message = "What a lovely dress!";
//   data->EmoticonIndex = 3;                          // the sprites Positive3
//   data->Pool = messagePool;
//   data->OnDespawn = [self] { if (self) self->message.Reset(); };
//   co_await messagePool->Spawn(messageParent, data);
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/assets/IPoolable.h"
#include "game/assets/Pool.h"
#include "game/core/GameTypes.h"

namespace game {

struct MessageBubbleData : IPoolableSpawnData {
  // Picks the balloon and the emoticon family; a Neutral bubble shows no emoticon.
  MessageType Type = MessageType::Neutral;
  std::string Message;
  // Which emoticon of the family; callers draw 1 to 5.
  int EmoticonIndex = 1;
  // Where the bubble goes back when it leaves. A handle: the bubble outlives many frames.
  engine::Ref<game::Pool> Pool;
  // Called once when the bubble leaves, before it is back in the pool, so its owner can forget it.
  std::function<void()> OnDespawn;
};

}  // namespace game
