#include "game/menus/ModeSelectManager.h"

#include "engine/async/WhenAll.h"
#include "engine/async/WhileAlive.h"
#include "engine/render/Image.h"
#include "game/assets/PrefabManager.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameManager.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

void StartSession(GameType _type) {
  auto s = std::make_shared<game::Session>();
  s->Type = _type;
  s->Level = 1;
  GameManager::Session = s;
}

// The atlases of the awake point: the art every later scene shares.
struct AtlasLoad {
  const char* Name;
  std::vector<LoadRequest> Sheets;
};

const std::vector<AtlasLoad>& Atlases() {
  static const std::vector<AtlasLoad> atlases{
      {"Defaults", {LoadRequest{"Defaults0", "Defaults0A"}}},
      {"Runtime", {LoadRequest{"Runtime0", "Runtime0A"}, LoadRequest{"Runtime1", "Runtime1A"}}},
      {"End Screen Backgrounds", {LoadRequest{"End Screen Backgrounds0", ""}}},
  };
  return atlases;
}

// Gives the button's image its own split-alpha material and the mode's art; the button's fitter sizes it
// to the art's proportions inside its anchors.
std::shared_ptr<engine::Material> Dress(engine::Button* _button, const std::string& _sprite) {
  auto* image = _button ? dynamic_cast<engine::Image*>(_button->TargetGraphic()) : nullptr;
  if (!image) return nullptr;
  auto material = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
  image->SetMaterial(material);
  SpriteManager::SetSprite(image, "Runtime", _sprite);
  return material;
}

}  // namespace

void ModeSelectManager::Visit(engine::FieldVisitor& _v) {
  _v.Field("looks", looks);
  _v.Field("events", events);
  _v.Field("wheelSpin", wheelSpin);
}

void ModeSelectManager::Awake() {
  engine::Ref<ModeSelectManager> self(this);
  if (wheelSpin) wheelSpin->OnClick.AddListener(this, [self] { if (self) self->OnPressWheelSpin(); });
  GameManager::Session = nullptr;
  if (looks) looks->OnClick.AddListener(this, [] { StartSession(GameType::Looks); });
  if (events) events->OnClick.AddListener(this, [] { StartSession(GameType::Events); });
}

std::vector<engine::AssetHold::Request> ModeSelectManager::SheetsToHold() {
  std::vector<engine::AssetHold::Request> sheets;
  for (const AtlasLoad& a : Atlases())
    for (const LoadRequest& r : a.Sheets) sheets.push_back({r.Name, engine::AssetType::Sprites});
  return sheets;
}

engine::Task<> ModeSelectManager::AwakePoint() {
  // The atlases load side by side, their sheets decoding in parallel on the workers (or already held by
  // the scene change). A scene that went meanwhile needs no more art: the next visit loads what is missing.
  std::vector<engine::Task<>> loads;
  for (const AtlasLoad& a : Atlases()) loads.push_back(SpriteManager::LoadAtlas(a.Name, "Runtime", a.Sheets));
  co_await engine::WhileAlive(this, engine::WhenAll(std::move(loads)));
  looksMaterial = Dress(looks.Get(), "Looks");
  eventsMaterial = Dress(events.Get(), "Events");
}

engine::Task<> ModeSelectManager::ExitPoint() {
  // The two material instances made for the mode buttons go with the scene.
  for (auto* b : {looks.Get(), events.Get()})
    if (auto* image = b ? dynamic_cast<engine::Image*>(b->TargetGraphic()) : nullptr) image->SetMaterial(nullptr);
  looksMaterial.reset();
  eventsMaterial.reset();
  co_return;
}

void ModeSelectManager::OnPressWheelSpin() { PanelManager::AddPanel(PrefabManager::GetPrefab("Wheel")).Forget(); }

}  // namespace game
