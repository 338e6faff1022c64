#include "game/menus/LSManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/assets/PrefabManager.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameManager.h"
#include "game/data/XMLAlbum.h"
#include "game/data/XMLData.h"
#include "game/menus/LevelList.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }
std::string Cyan(int _n) { return Extensions::Color(_n, "cyan"); }

// Opens a panel by its template's name, fire-and-forget; a missing template is said plainly.
void OpenPanel(const std::string& _name) {
  auto prefab = PrefabManager::GetPrefab(_name);
  if (!prefab) {
    engine::Log::Error("No " + Cyan(_name) + " panel template: the level select opens no " + _name + " panel");
    return;
  }
  PanelManager::AddPanel(prefab).Forget();
}

}  // namespace

void LSManager::Visit(engine::FieldVisitor& _v) {
  _v.Field("type", type);
  _v.Field("scroll", scroll);
  _v.Field("album", album);
  _v.Field("levels", levels);
  _v.Field("particleParent", particleParent);
  _v.Field("particlesA", particlesA);
  _v.Field("particlesB", particlesB);
  _v.Field("particleMoveSpeed", particleMoveSpeed);
  _v.Field("bubbleRef", bubbleRef);
}

// ---- creation ----

// Runs before the level buttons (they are below this object), so they read the progress put right.
void LSManager::Awake() {
  messagePool = Pool::FindPoolByReference(bubbleRef);
  // A level select opened on its own (no mode select before it) plays its own mode.
  if (!GameManager::Session) {
    auto session = std::make_shared<Session>();
    session->Type = type;
    session->Level = 1;
    GameManager::Session = session;
  }
  RepairProgress();
  if (engine::Button* a = album.Get()) {
    a->SetInteractable(!XMLAlbum::GetPhotoNamesOfType(GameManager::Session->Type).empty());
    // Where the album is loaded from is the button's own setting; the album only needs to know it came
    // from here.
    a->OnClick.AddListener(this, [] {
      if (GameManager::Session) GameManager::Session->Scene = GameSceneType::Album;
    });
  }
  // Every level starts from the default look.
  GameManager::Session->ResetAllSavedLayers();
}

// ---- lifecycle points ----

engine::Task<> LSManager::AwakePoint() {
  for (const char* tag : {"Makeup", "Dressup", "Album"}) SpriteManager::ReleaseAtlasesWithTag(tag);
  co_return;
}

engine::Task<> LSManager::StartPoint() {
  const std::shared_ptr<Session> session = GameManager::Session;
  if (!session) co_return;
  // Two levels a page; the division truncates toward zero, so level 0 opens the first page too.
  if (scroll) scroll->StartPage = (session->Level - 1) / 2;
  // A low score on the last unlocked Events level: the bubble points at the level it did not unlock.
  const int next = session->Level;  // the index of the next level's button
  if (session->RemindOfScore && session->Type == GameType::Events && session->Level >= 1 &&
      session->Level <= REMIND_LEVEL_LIMIT && next < int(levels.size()) && levels[size_t(next)])
    ShowMessageNotUnlocked(levels[size_t(next)].Get());
  session->RemindOfScore = false;
}

engine::Task<> LSManager::AfterLoadPoint() {
  if (const std::shared_ptr<Session> session = GameManager::Session) {
    const int h = session->HighlightLevel;
    if (h != -1 && h >= 1 && h <= int(levels.size())) Highlight(h);
    session->HighlightLevel = -1;
  }
  // The tutorial is asked for first, so a rate panel opened with it takes the screen and the tutorial
  // comes back when the rate panel closes.
  OpenTutorial();
  RemindOfRate();
  co_return;
}

engine::Task<> LSManager::ExitPoint() {
  if (seqA.IsActive()) seqA.Kill();
  if (seqB.IsActive()) seqB.Kill();
  engine::GameObject* bubble = messageNotUnlocked.Get();
  messageNotUnlocked.Reset();
  pendingButton.Reset();
  // Back to the pool before the scene (and the button holding it) unloads. Nothing of this object is
  // touched after the wait.
  if (bubble && messagePool) co_await messagePool->Despawn(bubble);
}

void LSManager::OpenTutorial() {
  const bool events = type == GameType::Events;
  if (events ? XMLData::LSEventsTutorial() : XMLData::LSLooksTutorial()) return;
  // Saved before the panel opens, so each tutorial opens once ever (a failed save is logged by the store).
  if (events)
    XMLData::SetLSEventsTutorial(true);
  else
    XMLData::SetLSLooksTutorial(true);
  (void)XMLData::Save();
  OpenPanel(events ? "Events Tutorial" : "Looks Tutorial");
}

void LSManager::RemindOfRate() {
  const std::shared_ptr<Session> session = GameManager::Session;
  if (!session) return;
  if (session->RemindOfRate && !XMLData::OpenedRate()) OpenPanel("Rate");
  session->RemindOfRate = false;
}

// ---- the locked-level bubble ----

// Clears `spawning` on every way out of a spawn (a failure included) while the level select lives.
class LSManager::SpawnUnderWay {
 public:
  explicit SpawnUnderWay(LSManager* _owner) : owner(_owner) { _owner->spawning = true; }
  ~SpawnUnderWay() {
    if (owner) owner->spawning = false;
  }
  SpawnUnderWay(const SpawnUnderWay&) = delete;
  SpawnUnderWay& operator=(const SpawnUnderWay&) = delete;

 private:
  engine::Ref<LSManager> owner;
};

void LSManager::ShowMessageNotUnlocked(LevelButton* _button) {
  if (_button) ShowMessage(engine::Ref<LevelButton>(_button)).Forget();
}

BubbleContent LSManager::LockedContent() {
  BubbleContent content;
  content.Type = MessageType::Neutral;
  const bool events = GameManager::Session && GameManager::Session->Type == GameType::Events;
  content.Message = events ? MESSAGE_EVENTS : MESSAGE_LOOKS;
  // The bubble may leave after this scene has gone (its fade ends on its own): hence the handle.
  engine::Ref<LSManager> self(this);
  content.OnDespawn = [self] {
    if (self) self->messageNotUnlocked.Reset();
  };
  return content;
}

engine::Task<> LSManager::ShowMessage(engine::Ref<LevelButton> _button) {
  if (!messagePool) messagePool = Pool::FindPoolByReference(bubbleRef);  // a pool that woke after us
  IMessageBubbles* bubbles = IMessageBubbles::Installed();
  if (!bubbles || !messagePool) {
    engine::Log::Error(Cyan(Owner()->Path()) + ": no " + (bubbles ? "pool for " + Cyan(bubbleRef.Address) : std::string("message bubbles")) +
                       " to explain a locked level with");
    co_return;
  }
  if (engine::GameObject* shown = messageNotUnlocked.Get()) {
    shown->SetParent(_button->Owner(), true);
    bubbles->TransitionInto(shown, messagePool.Get(), LockedContent());
    co_return;
  }
  if (spawning) {
    pendingButton = _button;
    co_return;
  }
  engine::GameObject* spawned = nullptr;
  {
    SpawnUnderWay underWay(this);
    spawned = co_await engine::WhileAlive(this, bubbles->Spawn(messagePool.Get(), _button->Owner(), LockedContent()));
  }
  messageNotUnlocked = engine::Ref<engine::GameObject>(spawned);
  engine::Ref<LevelButton> pending = pendingButton;
  pendingButton.Reset();
  bubbles = IMessageBubbles::Installed();
  if (spawned && pending && pending.Get() != _button.Get() && bubbles && messagePool) {
    spawned->SetParent(pending->Owner(), true);
    bubbles->TransitionInto(spawned, messagePool.Get(), LockedContent());
  }
}

// ---- the highlight ----

void LSManager::Highlight(int _level) {
  LevelButton* button = levels[size_t(_level - 1)].Get();
  if (!button || !button->HasParticlePath() || !particleParent || !particlesA || !particlesB) {
    engine::Log::Error(Cyan(Owner()->Path()) + ": level " + Cyan(_level) +
                       " cannot be highlighted without its button's particle rectangle, particleParent, particlesA and particlesB");
    return;
  }
  const std::array<engine::Vector2, 4> world = button->GetParticlePathWorld();
  // bottom-left, top-left, top-right, bottom-right, each moved PARTICLE_INSET units inwards
  static constexpr float INWARDS[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  engine::Vector3 corners[4];
  for (int i = 0; i < 4; ++i) {
    engine::Vector2 local = particleParent->WorldToLocal(world[size_t(i)]);
    corners[i] = {local.x + INWARDS[i][0] * PARTICLE_INSET, local.y + INWARDS[i][1] * PARTICLE_INSET, 0};
  }
  const float height = std::abs(corners[2].y - corners[0].y);
  const float width = std::abs(corners[2].x - corners[0].x);
  seqA = RunRound(particlesA.Get(), corners, 0, height, width);
  particlesA->Owner()->SetActive(true);
  seqB = RunRound(particlesB.Get(), corners, 2, height, width);  // from the opposite corner
  particlesB->Owner()->SetActive(true);
}

// Places the emitter on corner _first and sends it round the four corners for ever, clockwise, at
// particleMoveSpeed: the sides alternate between the height and the width.
engine::Sequence LSManager::RunRound(engine::RectTransform* _emitter, const engine::Vector3 (&_corners)[4], int _first,
                                     float _height, float _width) {
  _emitter->SetLocalPosition(_corners[_first]);
  if (!(particleMoveSpeed > 0)) {
    engine::Log::Error(Cyan(Owner()->Path()) + ": particleMoveSpeed must be above 0: the highlight stands still");
    return {};
  }
  engine::Sequence round = engine::TweenManager::CreateSequence();
  for (int side = 0; side < 4; ++side) {
    const float length = side % 2 == 0 ? _height : _width;
    round.Append(engine::tweens::DoLocalMove(_emitter, _corners[(_first + side + 1) % 4], length / particleMoveSpeed)
                     .SetEase(engine::Ease::Linear));
  }
  round.SetLoops(-1, engine::LoopType::Restart).SetTarget(_emitter->Key());
  return round;
}

// ---- progress ----

int LSManager::LastUnlocked(GameType _type) {
  return _type == GameType::Events ? XMLData::LastEventsUnlocked() : XMLData::LastLooksUnlocked();
}

// A progress value outside 1 to the last level (a damaged or hand-edited save) is logged and put right
// in memory, so the buttons show level 1 at least and no save writes the wrong value back. This mode's
// last level is its last button; the other mode's comes from the level list, when it has one.
void LSManager::RepairProgress() {
  for (GameType t : {GameType::Looks, GameType::Events}) {
    int last = t == type && !levels.empty() ? int(levels.size()) : LevelList::Game().LastLevel(t);
    const int high = last >= 1 ? last : INT_MAX;
    const int stored = LastUnlocked(t);
    if (stored >= 1 && stored <= high) continue;
    const int repaired = std::clamp(stored, 1, high);
    const std::string name = t == GameType::Events ? "LastEventsUnlocked" : "LastLooksUnlocked";
    const std::string range = last >= 1 ? ", outside 1 to " + Cyan(last) : ", below 1";
    engine::Log::Error(name + " is " + Cyan(stored) + range + ": taken as " + Cyan(repaired));
    if (t == GameType::Events)
      XMLData::SetLastEventsUnlocked(repaired);
    else
      XMLData::SetLastLooksUnlocked(repaired);
  }
}

}  // namespace game
