/*
 * Runs the dress-up scene: it chooses the picker for the mode, updates the session when the player
 * leaves, and shows speech bubbles and particle bursts. The bubble methods share message:
 * ShowBubble sets it, ExitPoint and the record's OnDespawn clear it, and while it is set a new
 * line goes into the bubble on show instead of a fresh one from the pool. CreateMessageBubble and
 * EmitParticlesAt start their tasks and return without waiting for them.
 */
#include "game/styling/DressupManager.h"

#include <memory>

#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/AudioManager.h"
#include "game/styling/CharacterBody.h"
#include "game/core/GameManager.h"
#include "game/styling/CurrentSession.h"
#include "game/styling/MakeupManager.h"
#include "game/styling/MessageBubbleData.h"
#include "game/styling/MessageLines.h"
#include "game/styling/PlayLevel.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }

}  // namespace

void RegisterStylingSceneComponents() {
  engine::ComponentRegistry::Register<MakeupManager>("MakeupManager");
  engine::ComponentRegistry::Register<DressupManager>("DressupManager");
  engine::ComponentRegistry::Register<CharacterBody>("CharacterBody");
  engine::ComponentRegistry::Register<PlayLevel>("PlayLevel");
}

// ---- the scene's interface ----

void DressupManager::Visit(engine::FieldVisitor& _v) {
  StylingSceneBase::Visit(_v);
  _v.Field("messageParent", messageParent);
  _v.Field("categoryBuilderLooks", categoryBuilderLooks);
  _v.Field("categoryBuilderEvents", categoryBuilderEvents);
  _v.Field("positiveMessages", positiveMessages);
  _v.Field("negativeMessages", negativeMessages);
  _v.Field("particles", particles);
  _v.Field("bubbleRef", bubbleRef);
}

// Looks has a picker of its own and every other mode uses the Events one. The result is null when
// that field is not set, so callers must test it.
game::CategoryBuilder* DressupManager::Picker() const {
  return CurrentSession().Type == GameType::Looks ? categoryBuilderLooks.Get() : categoryBuilderEvents.Get();
}

void DressupManager::OnPressBack() {
  // The scene is written before Load because components of the next scene read it as they wake;
  // CategoryBuilder takes its page size from it. Without a session the load still goes ahead.
  if (GameManager::Session) GameManager::Session->Scene = GameSceneType::Makeup;
  Load(BACK_SCENE);
}

void DressupManager::OnPressNext() {
  if (Session* session = GameManager::Session.get()) {
    game::CategoryBuilder* picker = Picker();
    // Counted before Load, while this scene's layers still hold the choices.
    session->DressupCategoriesUsed = picker ? picker->CountUsedCategories() : 0;
    session->Scene = GameSceneType::EndScreen;
  }
  Load(NEXT_SCENE);
}

// ---- lifecycle ----

void DressupManager::Awake() {
  StylingSceneBase::Awake();
  messagePool = Pool::FindPoolByReference(bubbleRef);
  // Only the mode's picker shows; the other would lie under it with buttons of its own.
  game::CategoryBuilder* used = Picker();
  for (game::CategoryBuilder* picker : {categoryBuilderLooks.Get(), categoryBuilderEvents.Get()})
    if (picker && picker != used) picker->Owner()->SetActive(false);
}

engine::Task<> DressupManager::ExitPoint() {
  // A bubble spawned while another was on its way is out too, though `message` names only the later.
  std::vector<engine::Ref<engine::GameObject>> out;
  // The bubbles are gathered before any is despawned, because a child leaving the parent during a
  // wait would shift the indices of this loop.
  if (engine::RectTransform* parent = messageParent.Get())
    for (int i = 0; i < parent->Owner()->ChildCount(); ++i) {
      engine::GameObject* child = parent->Owner()->GetChild(i);
      if (child->ActiveSelf() && child->GetComponent<MessageBubble>()) out.emplace_back(child);
    }
  message.Reset();
  Pool* pool = messagePool.Get();
  if (!pool) co_return;
  // Each Despawn is awaited before the next begins, so the exit takes as long as all the bubbles
  // together. The Ref is tested each time, since a bubble may have gone during an earlier wait.
  for (const auto& bubble : out)
    if (engine::GameObject* o = bubble.Get()) co_await engine::WhileAlive(this, pool->Despawn(o));
}

// ---- bubbles ----

void DressupManager::CreateMessageBubble(MessageType _type) { ShowBubble(_type).Forget(); }

void DressupManager::ClearAnyMessageBubble() {
  // message is left set here; forgetting the bubble is the work of the record's OnDespawn.
  if (MessageBubble* shown = message.Get()) shown->End();
}

engine::Task<> DressupManager::ShowBubble(MessageType _type) {
  const std::vector<engine::AssetRef>& texts = _type == MessageType::Positive ? positiveMessages : negativeMessages;
  const char* kind = _type == MessageType::Positive ? "positiveMessages" : "negativeMessages";
  int level = CurrentSession().Level;
  // Level n uses entry n - 1: with three texts, levels 1 to 3 pass and level 4 is refused. The
  // lower bound is tested first, so level 0 never becomes a huge unsigned index.
  if (level < 1 || size_t(level) > texts.size() || !texts[size_t(level - 1)].IsSet()) {
    engine::Log::Error(Where() + " has no " + kind + " for Events level " + Extensions::Color(level, "cyan") +
                       ": no bubble is shown");
    co_return;
  }
  std::string line = RandomMessageLine(texts[size_t(level - 1)].Address, Where());
  if (line.empty()) co_return;
  Pool* pool = messagePool.Get();
  engine::RectTransform* parent = messageParent.Get();
  if (!pool || !parent) {
    engine::Log::Error(Where() + " cannot show the bubble \"" + line + "\": " +
                       (!parent              ? std::string("it has no messageParent")
                        : !bubbleRef.IsSet() ? std::string("it names no bubble template (bubbleRef)")
                                             : "there is no bubble pool for " + Cyan(bubbleRef.Address)));
    co_return;
  }
  auto data = std::make_shared<MessageBubbleData>();
  data->Type = _type;
  data->Message = std::move(line);
  data->EmoticonIndex = engine::Random::Range(1, EMOTICON_COUNT + 1);
  data->Pool = pool;
  engine::Ref<DressupManager> self(this);
  // The record itself holds OnDespawn, so a shared pointer captured there would make the record
  // own itself and never be freed; the weak one avoids that ring.
  std::weak_ptr<MessageBubbleData> record = data;
  // Only the bubble that shows this record forgets itself: an earlier bubble leaving late must not make
  // the scene forget the one shown now (and so spawn a second beside it).
  data->OnDespawn = [self, record] {
    DressupManager* scene = self.Get();
    MessageBubble* shown = scene ? scene->message.Get() : nullptr;
    if (shown && shown->Data() == record.lock()) scene->message.Reset();
  };
  if (MessageBubble* shown = message.Get()) {
    shown->TransitionInto(std::move(data));
    co_return;
  }
  engine::GameObject* spawned = co_await engine::WhileAlive(this, pool->Spawn(parent->Owner(), data));
  // message names the bubble only once Spawn has ended, which is why ExitPoint looks through the
  // parent's children and does not rely on message alone.
  message = spawned ? spawned->GetComponent<MessageBubble>() : nullptr;
}

// ---- particles ----

void DressupManager::EmitParticlesAt(std::vector<engine::Ref<engine::RectTransform>> _positions) {
  Burst(std::move(_positions)).Forget();
}

// The list is taken by value because the task runs on over several frames after its caller has
// returned.
engine::Task<> DressupManager::Burst(std::vector<engine::Ref<engine::RectTransform>> _positions) {
  AudioManager::PlaySFX(PARTICLES_SFX).Forget();
  if (!particles) {
    engine::Log::Error(Where() + " has no particles to burst");
    co_return;
  }
  for (const auto& position : _positions) {
    engine::RectTransform* at = position.Get();
    // Fetched anew on each pass, since the system may be destroyed during the waits.
    engine::ParticleSystem* system = particles.Get();
    if (!system) co_return;
    if (!at) continue;  // its layer's object went meanwhile
    system->Transform()->SetWorldPosition(at->WorldPosition());
    // One particle system serves all the places, so it is moved, given a frame, played, and given
    // another frame before the next move: three places take six frames.
    co_await engine::WhileAlive(this, engine::NextFrame());
    if (engine::ParticleSystem* s = particles.Get()) s->Play();
    co_await engine::WhileAlive(this, engine::NextFrame());
  }
}

}  // namespace game
