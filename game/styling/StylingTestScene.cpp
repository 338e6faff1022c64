/*
 * Sets up and runs a stand-alone dress-up scene. Awake puts a new session in place, AwakePoint
 * loads the sprite sheets and dresses the body image, and StartPoint builds the category picker,
 * which therefore comes after the sheets. Start drives the two points itself only when there is no
 * TransitionManager instance. Once running, the scene answers particle requests with a coroutine
 * that moves one shared particle system from position to position.
 */
#include "game/styling/StylingTestScene.h"

#include <string>

#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Material.h"
#include "game/assets/SpriteManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionManager.h"
#include "game/data/DataSettings.h"
#include "game/styling/FitToUsableWidth.h"

namespace game {

namespace {

// The shared art the mode select loads in the game: the models and default looks, and the category
// buttons, price coins and unlimited sign.
struct AtlasLoad {
  const char* Name;
  std::vector<LoadRequest> Sheets;
};
// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<AtlasLoad>& Atlases() {
  static const std::vector<AtlasLoad> atlases{
      {"Defaults", {LoadRequest{"Defaults0", "Defaults0A"}}},
      {"Runtime", {LoadRequest{"Runtime0", "Runtime0A"}, LoadRequest{"Runtime1", "Runtime1A"}}},
  };
  return atlases;
}

}  // namespace

// These strings are the keys of the authored values, so renaming one cuts it off from existing
// scene files. bodyMaterial is left out because AwakePoint makes it at run time.
void StylingTestScene::Visit(engine::FieldVisitor& _v) {
  _v.Field("type", type);
  _v.Field("level", level);
  _v.Field("categoryBuilder", categoryBuilder);
  _v.Field("body", body);
  _v.Field("particles", particles);
}

// ---- the dress-up scene's answers ----

ICategoryBuilder* StylingTestScene::CategoryBuilder() { return categoryBuilder.Get(); }

// Any type other than Positive is logged as Negative.
void StylingTestScene::CreateMessageBubble(MessageType _type) {
  engine::Log::Info(std::string("Styling Test: a ") + (_type == MessageType::Positive ? "Positive" : "Negative") +
                    " speech bubble");
}

void StylingTestScene::EmitParticlesAt(std::vector<engine::Ref<engine::RectTransform>> _positions) {
  AudioManager::PlaySFX(SOUND_PARTICLES).Forget();
  Burst(std::move(_positions)).Forget();
}

// The list is taken by value so that it lives in the coroutine across the waits, after the caller
// has returned. Each usable position costs two frame waits, so three of them take six; an empty
// reference is skipped without waiting.
engine::Task<> StylingTestScene::Burst(std::vector<engine::Ref<engine::RectTransform>> _positions) {
  for (const engine::Ref<engine::RectTransform>& at : _positions) {
    engine::ParticleSystem* p = particles.Get();
    if (!p || !at) continue;
    p->Transform()->SetWorldPosition(at->WorldPosition());
    engine::Log::Info("Styling Test: particles at " + at->Owner()->Name());
    co_await engine::WhileAlive(this, engine::NextFrame());
    // Looked up again instead of reusing p, since the particle system may have gone during the
    // wait.
    if (engine::ParticleSystem* still = particles.Get()) still->Play();
    co_await engine::WhileAlive(this, engine::NextFrame());
  }
}

// ---- lifecycle ----

void StylingTestScene::Awake() {
  // A fresh session for every visit, so the scene always opens on the same styling level.
  auto session = std::make_shared<Session>();
  // Filled in before it is assigned to GameManager::Session, so nobody reads a half-set session
  // there.
  session->Type = type;
  session->Level = level;
  session->Scene = GameSceneType::Dressup;
  GameManager::Session = session;
  if (DataSettings::DataFolder().empty()) {
    engine::DataFolder::Result data = engine::DataFolder::Resolve();
    if (data)
      DataSettings::SetDataFolder(data.Folder);
    else
      engine::Log::Error("Styling Test: no data folder (" + data.Error + "); unlocks are not saved");
  }
}

void StylingTestScene::Start() {
  // In the game a scene change runs the points; played on its own, the scene runs them itself.
  if (!TransitionManager::Instance()) RunPointsAlone().Forget();
}

engine::Task<> StylingTestScene::RunPointsAlone() {
  co_await engine::WhileAlive(this, _AwakePoint());
  co_await engine::WhileAlive(this, _StartPoint());
  engine::Log::Info("Styling Test ready");
}

engine::Task<> StylingTestScene::AwakePoint() {
  std::vector<engine::Task<>> loads;
  for (const AtlasLoad& a : Atlases()) loads.push_back(SpriteManager::LoadAtlas(a.Name, "Runtime", a.Sheets));
  // The body sprite below comes from the "Defaults" atlas, so the loads have to finish first.
  co_await engine::WhileAlive(this, engine::WhenAll(std::move(loads)));
  if (engine::Image* image = body.Get()) {
    // A copy, so that changes to this image's material leave the one SplitAlpha returns alone.
    bodyMaterial = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
    image->SetMaterial(bodyMaterial);
    // Level 1 shows the sprite "Body 1".
    SpriteManager::SetSprite(image, "Defaults", "Body " + std::to_string(level));
  }
}

engine::Task<> StylingTestScene::StartPoint() {
  if (game::CategoryBuilder* picker = categoryBuilder.Get()) picker->Build();
  co_return;
}

void RegisterStylingTestComponents() {
  engine::ComponentRegistry::Register<StylingTestScene>("StylingTestScene");
  engine::ComponentRegistry::Register<FitToUsableWidth>("FitToUsableWidth");
}

}  // namespace game
