#include "game/styling/EndScreenManager.h"

#include <exception>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/album/PhotoPanelData.h"
#include "game/assets/PrefabManager.h"
#include "game/assets/SpriteManager.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/InputBlock.h"
#include "game/core/TransitionManager.h"
#include "game/menus/CoinAwardPanelData.h"
#include "game/styling/CurrentSession.h"
#include "game/styling/EventItems.h"
#include "game/styling/LevelProgress.h"
#include "game/styling/Scoring.h"
#include "game/styling/MessageBubbleData.h"
#include "game/styling/MessageLines.h"
#include "game/ui/DynamicUI.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }

std::string LevelSelectOf(GameType _type) { return "LS " + std::string(ToString(_type)); }

}  // namespace

void RegisterEndScreenComponents() {
  engine::ComponentRegistry::Register<EndScreenManager>("EndScreenManager");
}

// ---- the screen's interface ----

bool EndScreenManager::IsItemGoodForThisEvent(int _index) { return game::IsItemGoodForThisEvent(_index); }

void EndScreenManager::Visit(engine::FieldVisitor& _v) {
  _v.Field("back", back);
  _v.Field("next", next);
  _v.Field("flip", flip);
  _v.Field("photo", photo);
  _v.Field("characterContainer", characterContainer);
  _v.Field("flipContainer", flipContainer);
  _v.Field("characterScroll", characterScroll);
  _v.Field("background", background);
  _v.Field("body", body);
  _v.Field("grungeCamera", grungeCamera);
  _v.Field("messageParent", messageParent);
  _v.Field("result", result);
  _v.Field("messages", messages);
  _v.Field("bubbleRef", bubbleRef);
}

// ---- lifecycle ----

void EndScreenManager::Awake() {
  // Listeners owned by this controller are dropped with it, so they may use it directly.
  if (back) back->OnClick.AddListener(this, [this] { OnPressBack(); });
  if (next) next->OnClick.AddListener(this, [this] { OnPressNext(); });
  if (flip) flip->OnClick.AddListener(this, [this] { OnPressFlip(); });
  if (photo) photo->OnClick.AddListener(this, [this] { OnPressPhoto(); });
  messagePool = Pool::FindPoolByReference(bubbleRef);
  ComputeScoreAndReward();
}

void EndScreenManager::ComputeScoreAndReward() {
  const Session& session = CurrentSession();
  if (session.Type == GameType::Looks) {
    reward = Scoring::LooksReward(session);
    if (result) result->SetText(Scoring::LooksResult(reward));
  } else {
    score = Scoring::EventsScore(session);
    reward = Scoring::EventsReward(score);
    if (result) result->SetText(Scoring::EventsResult(score, reward));
  }
}

// The framing and the background wait for this point rather than the controller's creation: the
// controller sits above the character view and the background in the scene, so it is created first,
// before the view has read its framings and while the background's object is still being activated.
engine::Task<> EndScreenManager::AwakePoint() {
  if (characterContainer) characterContainer->SetCurrentZoom(ZoomType::Body);
  ShowModel();
  if (CurrentSession().Type == GameType::Events) ShowEventBackground();
  co_return;
}

// The layers fit every model, so only the base changes with the level; the model keeps the place and
// size its sprite gives it, like every other layer.
void EndScreenManager::ShowModel() {
  engine::Image* image = body.Get();
  if (!image) return;
  if (!SpriteManager::HasAtlas(BODY_ATLAS)) {
    engine::Log::Error("The atlas " + Cyan(BODY_ATLAS) + " is not loaded: the end screen keeps its authored model");
    return;
  }
  if (!bodyMaterial) {
    bodyMaterial = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
    image->SetMaterial(bodyMaterial);
  }
  SpriteManager::SetSprite(image, BODY_ATLAS, BODY_SPRITE + std::to_string(CurrentSession().Level));
}

void EndScreenManager::ShowEventBackground() {
  int level = CurrentSession().Level;
  if (engine::Image* image = background.Get()) {
    if (!SpriteManager::HasAtlas(BACKGROUND_ATLAS)) {
      engine::Log::Error("The atlas " + Cyan(BACKGROUND_ATLAS) + " is not loaded: the end screen keeps its own background");
    } else {
      // The sprite brings its own size; the background keeps the one it was laid out with.
      engine::Vector2 size = image->Transform()->SizeDelta();
      SpriteManager::SetSprite(image, BACKGROUND_ATLAS, BACKGROUND_SPRITE + std::to_string(level));
      image->Transform()->SetSizeDelta(size);
    }
  }
  if (engine::GameObject* grunge = grungeCamera.Get()) grunge->SetActive(level == GRUNGE_LEVEL);
}

engine::Task<> EndScreenManager::StartPoint() {
  if (characterScroll) characterScroll->SetVerticalNormalizedPosition(CHARACTER_SCROLL_START);
  const Session& session = CurrentSession();
  if (session.Type == GameType::Looks) {
    if (!Scoring::IsLookComplete(session)) co_return;
    std::string line = CompleteLookLine();
    if (!line.empty()) co_await ShowMessage(std::move(line));
  } else if (score < Scoring::PASS_SCORE) {
    co_await ShowMessage(MATCH_THE_EVENT);
  }
}

engine::Task<> EndScreenManager::ExitPoint() {
  if (MessageBubble* shown = message.Get())
    if (Pool* pool = messagePool.Get()) co_await engine::WhileAlive(this, pool->Despawn(shown->Owner()));
  // The capture texture is the camera manager's to reuse; the screen only lets go of it.
  screenshot.reset();
}

// ---- buttons ----

void EndScreenManager::OnPressBack() {
  if (GameManager::Session) GameManager::Session->Scene = GameSceneType::Dressup;
  TransitionManager::LoadScene("Dressup", true, false).Forget();
}

void EndScreenManager::OnPressFlip() {
  if (!flipContainer) return;
  engine::Vector3 scale = flipContainer->LocalScale();
  flipContainer->SetLocalScale({-scale.x, scale.y, scale.z});
}

void EndScreenManager::OnPressPhoto() { TakePhoto().Forget(); }

void EndScreenManager::OnPressNext() {
  InputBlock block;
  GameType type = CurrentSession().Type;
  if (GameManager::Session)
    LevelProgress::Record(*GameManager::Session, score, reward);
  else
    engine::Log::Error("The end screen has no play session: nothing is recorded");
  std::string levelSelect = LevelSelectOf(type);

  // The scene change and the coin award block input from their own first step, which runs at once; the
  // block is handed over to them here, so that one that refuses to start (a scene the content lacks)
  // cannot leave the game locked.
  block.Release();
  if (reward <= 0) {
    TransitionManager::LoadScene(levelSelect, true, false).Forget();
    return;
  }
  auto award = PrefabManager::GetPrefab(COIN_AWARD);
  if (!award) {
    engine::Log::Error("No \"" + std::string(COIN_AWARD) + "\" panel template: going back to " +
                       Extensions::Color(levelSelect, "orange") + " without the award");
    TransitionManager::LoadScene(levelSelect, true, false).Forget();
    return;
  }
  auto data = std::make_shared<CoinAwardPanelData>();
  data->EnableBackground = true;
  data->Amount = reward;
  data->Position = {0, 0, 0};
  data->LoadOnDone = levelSelect;
  PanelManager::AddPanel(award, data).Forget();
}

// ---- bubbles ----

std::string EndScreenManager::CompleteLookLine() const {
  int level = CurrentSession().Level;
  if (level < 1 || size_t(level) > messages.size() || !messages[size_t(level - 1)].IsSet()) {
    engine::Log::Error("The end screen has no complete-look lines for Looks level " + Extensions::Color(level, "cyan") +
                       AuthoredSuffix());
    return "";
  }
  const std::string& address = messages[size_t(level - 1)].Address;
  std::vector<std::string> lines;
  try {
    auto text = std::static_pointer_cast<engine::TextAsset>(engine::Assets::LoadNow(address, engine::AssetType::Text));
    if (text) lines = MessageLinesOf(text->Text);
  } catch (const std::exception& e) {
    engine::Log::Error("The complete-look lines " + Cyan(address) + " cannot be read: " + e.what());
    return "";
  }
  if (lines.empty()) {
    engine::Log::Error("The complete-look lines " + Cyan(address) + " hold no line: no bubble is shown");
    return "";
  }
  return lines[size_t(engine::Random::Range(0, int(lines.size())))];
}

engine::Task<> EndScreenManager::ShowMessage(std::string _text) {
  Pool* pool = messagePool.Get();
  engine::RectTransform* parent = messageParent.Get();
  if (!pool || !parent) {
    engine::Log::Error(std::string("The end screen cannot show the bubble \"") + _text + "\": " +
                       (!pool ? "there is no bubble pool for " + Cyan(bubbleRef.Address) : std::string("it has no messageParent")) +
                       AuthoredSuffix());
    co_return;
  }
  auto data = std::make_shared<MessageBubbleData>();
  data->Type = MessageType::Neutral;
  data->Message = std::move(_text);
  data->EmoticonIndex = engine::Random::Range(1, EMOTICON_COUNT + 1);
  data->Pool = pool;
  engine::Ref<EndScreenManager> self(this);
  data->OnDespawn = [self] {
    if (EndScreenManager* screen = self.Get()) screen->message.Reset();
  };
  if (MessageBubble* shown = message.Get()) {
    shown->TransitionInto(data);
    co_return;
  }
  engine::GameObject* spawned = co_await engine::WhileAlive(this, pool->Spawn(parent->Owner(), data));
  message = spawned ? spawned->GetComponent<MessageBubble>() : nullptr;
}

// ---- the photo routine ----

engine::Task<> EndScreenManager::TakePhoto() {
  engine::Log::Info("Taking photo...");
  InputBlock block;
  // The scene's sliding controls leave the picture and come back on every way out, a failed capture
  // included.
  struct ControlsBack {
    std::vector<engine::Ref<DynamicUI>> Elements;
    ~ControlsBack() {
      for (auto& e : Elements)
        if (DynamicUI* d = e.Get()) d->Extend();
    }
  } controls;
  if (engine::Scene* scene = Owner()->GetScene()) {
    std::vector<DynamicUI*> found;
    for (engine::GameObject* root : scene->RootObjects()) root->GetComponentsInChildren(found);
    for (DynamicUI* d : found) {
      controls.Elements.emplace_back(d);
      d->Retract();
    }
  }
  co_await engine::WhileAlive(this, engine::Delay(PHOTO_DELAY));
  std::shared_ptr<engine::Texture> shot = co_await engine::WhileAlive(this, CameraManager::TakeScreenshot());
  screenshot = std::move(shot);
  AudioManager::PlaySFX("Snapshot").Forget();

  auto panel = PrefabManager::GetPrefab(PHOTO_PANEL);
  if (!panel) {
    engine::Log::Error("No \"" + std::string(PHOTO_PANEL) + "\" panel template: the photo is taken but not shown");
    co_return;  // the block lifts and the controls come back
  }
  auto data = std::make_shared<PhotoPanelData>();
  data->EnableBackground = true;
  data->Photo = screenshot;
  co_await engine::WhileAlive(this, PanelManager::AddPanel(panel, data));
  block.Release();  // opening the panel lifted it already; nothing is written over a later flow's block
}

}  // namespace game
