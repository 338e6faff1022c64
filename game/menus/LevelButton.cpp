#include "game/menus/LevelButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionManager.h"
#include "game/menus/LSManager.h"
#include "game/menus/LevelList.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

constexpr const char* ATLAS = "Runtime";

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }

}  // namespace

void LevelButton::Visit(engine::FieldVisitor& _v) {
  _v.Field("type", type);
  _v.Field("level", level);
  _v.Field("title", title);
  _v.Field("description", description);
  _v.Field("on", on);
  _v.Field("off", off);
  _v.Field("button", button);
  _v.Field("image", image);
  _v.Field("titleLabel", titleLabel);
  _v.Field("descriptionLabel", descriptionLabel);
  _v.Field("play", play);
  _v.Field("particlesRect", particlesRect);
}

std::string LevelButton::UnescapeTitle(const std::string& _title) {
  std::string out;
  out.reserve(_title.size());
  for (size_t i = 0; i < _title.size(); ++i) {
    if (_title[i] == '\\' && i + 1 < _title.size() && _title[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += _title[i];
    }
  }
  return out;
}

std::string LevelButton::HintOf(const std::string& _title, const std::string& _description) {
  std::string line = _title;
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line + "\n\n" + _description;
}

void LevelButton::Awake() {
  FillFromLevelList();
  // The progress value is never below 1 when read here (the level select puts it right first), but a
  // button is never locked out of level 1 whatever the file says.
  unlocked = level <= std::max(1, LSManager::LastUnlocked(type));
  if (engine::Image* i = image.Get()) {
    material = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
    i->SetMaterial(material);
    ShowPicture();
  }
  if (play) play->SetActive(unlocked);
  title = UnescapeTitle(title);
  if (titleLabel) titleLabel->SetText(title);
  if (descriptionLabel) descriptionLabel->SetText(description);
  // Dropped with this component, so the listener never reaches a button that is gone.
  if (button) button->OnClick.AddListener(this, [this] { OnClick(); });
}

void LevelButton::OnDestroy() {
  if (engine::Image* i = image.Get())
    if (i->GetMaterial() == material) i->SetMaterial(nullptr);
  material.reset();
}

// Values authored on the button win; the rest come from the list. A level the list lacks keeps what
// the button has, so it still shows and plays.
void LevelButton::FillFromLevelList() {
  const LevelEntry* entry = LevelList::Game().Find(type, level);
  if (!entry) {
    if (title.empty() || on.empty() || off.empty())
      engine::Log::Error("Level " + Cyan(std::to_string(level)) + " of " + std::string(ToString(type)) +
                         " is not in the level list: " + Cyan(Owner()->Path()) + " shows what it has");
    return;
  }
  if (title.empty()) title = entry->Title;
  if (description.empty()) description = entry->Description;
  if (on.empty()) on = entry->On;
  if (off.empty()) off = entry->Off;
}

void LevelButton::ShowPicture() {
  const std::string& name = unlocked ? on : off;
  if (name.empty()) {
    engine::Log::Error(Cyan(Owner()->Path()) + " has no " + (unlocked ? "on" : "off") + " picture");
  } else if (!SpriteManager::HasAtlas(ATLAS)) {
    engine::Log::Error(Cyan(name) + " not found: the atlas " + Cyan(ATLAS) + " is not loaded");
  } else {
    SpriteManager::SetSprite(image.Get(), ATLAS, name);  // a missing name is logged there, the image kept
  }
  image->Transform()->SetSizeDelta({0, 0});
}

std::array<engine::Vector2, 4> LevelButton::GetParticlePathWorld() const {
  std::array<engine::Vector2, 4> corners{};
  if (particlesRect) particlesRect->GetWorldCorners(corners.data());
  return corners;
}

void LevelButton::OnClick() {
  if (!unlocked) {
    if (auto* select = dynamic_cast<LSManager*>(GameScene::ActiveScene())) select->ShowMessageNotUnlocked(this);
    return;
  }
  const std::shared_ptr<Session> session = GameManager::Session;
  if (!session) {
    engine::Log::Error(Cyan(Owner()->Path()) + ": no session to play level " + Cyan(std::to_string(level)) + " in");
    return;
  }
  session->Level = level;
  session->Scene = GameSceneType::Makeup;
  session->Hint = HintOf(title, description);
  TransitionManager::LoadScene("Makeup", true, false).Forget();
}

}  // namespace game
