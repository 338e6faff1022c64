/*
 * Wraps a bubble's content in a shared MessageBubbleData record together with its pool, then hands
 * the record on. Spawn gives it to the pool for a new bubble, while TransitionInto gives it to the
 * MessageBubble component of an object already shown. InstallPooledMessageBubbles makes this
 * implementation the one IMessageBubbles holds.
 */
#include "game/styling/PooledMessageBubbles.h"

#include <memory>
#include <stdexcept>

#include "game/assets/Pool.h"
#include "game/styling/MessageBubble.h"
#include "game/styling/MessageBubbleData.h"

namespace game {
namespace {

// Consumes _content: the message and the despawn callback are moved out, so callers must not read
// it afterwards.
std::shared_ptr<MessageBubbleData> DataFor(Pool* _pool, BubbleContent&& _content) {
  auto data = std::make_shared<MessageBubbleData>();
  data->Type = _content.Type;
  data->Message = std::move(_content.Message);
  data->Pool = engine::Ref<Pool>(_pool);
  data->OnDespawn = std::move(_content.OnDespawn);
  return data;
}

}  // namespace

engine::Task<engine::GameObject*> PooledMessageBubbles::Spawn(Pool* _pool, engine::GameObject* _parent,
                                                             BubbleContent _content) {
  if (!_pool) throw std::runtime_error("a speech bubble was asked of no pool");
  // The record is a local of the coroutine, so it stays alive while the pool's spawn is awaited.
  std::shared_ptr<MessageBubbleData> data = DataFor(_pool, std::move(_content));
  co_return co_await _pool->Spawn(_parent, data);
}

void PooledMessageBubbles::TransitionInto(engine::GameObject* _bubble, Pool* _pool, BubbleContent _content) {
  // A null object and an object without a MessageBubble both end in the same exception.
  MessageBubble* bubble = _bubble ? _bubble->GetComponent<MessageBubble>() : nullptr;
  if (!bubble) throw std::runtime_error("new content was given to an object that is no speech bubble");
  bubble->TransitionInto(DataFor(_pool, std::move(_content)));
}

void InstallPooledMessageBubbles() { IMessageBubbles::Install(std::make_shared<PooledMessageBubbles>()); }

}  // namespace game
