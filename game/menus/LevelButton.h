#pragma once
// LevelButton: one level of a level select. Unlocked once the mode's progress reaches it (level 1 always
// is); it then shows its `on` picture and the play sign, and a tap starts the level at the makeup scene.
// A locked one shows its `off` picture, and a tap asks the level select for the locked-level bubble.
//
// The title, description and picture names come from the level list (LevelList, the content's
// levels.xml) for the button's mode and level; a value authored on the button itself is kept instead.
// The title's two characters backslash and "n" become a line break.
#include <array>
#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/core/GameTypes.h"

namespace game {

class LevelButton : public engine::Component {
 public:
  // Whether the level can be played; fixed when the button is created.
  bool IsUnlocked() const { return unlocked; }
  GameType Type() const { return type; }
  int Level() const { return level; }
  // After creation: with its line breaks.
  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }

  // The corners of particlesRect in world space: bottom-left, top-left, top-right, bottom-right (all
  // zero without one).
  bool HasParticlePath() const { return bool(particlesRect); }
  std::array<engine::Vector2, 4> GetParticlePathWorld() const;

  // What a tap does (the button's click).
  void OnClick();

  // "Title on one line" + a blank line + the description: the hint of the styling scenes.
  static std::string HintOf(const std::string& _title, const std::string& _description);
  // The title as shown: each backslash-n pair turned into a line break.
  static std::string UnescapeTitle(const std::string& _title);

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FillFromLevelList();
  void ShowPicture();

  GameType type = GameType::Looks;
  int level = 1;
  std::string title;
  std::string description;
  std::string on;
  std::string off;
  engine::ObjectRef<engine::Button> button;
  engine::ObjectRef<engine::Image> image;
  engine::ObjectRef<engine::Text> titleLabel;
  engine::ObjectRef<engine::Text> descriptionLabel;
  engine::ObjectRef<engine::GameObject> play;
  engine::ObjectRef<engine::RectTransform> particlesRect;

  bool unlocked = false;
  // The image's own split-alpha material, made at creation and gone with the button.
  std::shared_ptr<engine::Material> material;
};

}  // namespace game
