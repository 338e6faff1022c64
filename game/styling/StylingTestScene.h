#pragma once
// StylingTestScene: the controller of "Styling Test", a scene for checking the styling pieces together
// (a character with every dress-up layer, the Events dress-up pickers, the zoom view, a coin display)
// without the rest of the game. `dazzle --scene "Styling Test"` plays it on its own.
//
// The scene is its own world: it carries the managers the pieces need (sprites, prefabs, panels, the
// lock and transparency tables, sound, the screen fit), so it is not meant to be loaded on top of the
// game's main scene. On creation it starts a fresh session (mode `type`, level `level`, the dress-up
// scene) and, when no data folder was chosen, uses the platform's; on its first frame, with no
// transition manager to drive it, it runs its own awake and start points, as a scene change would.
//
// As the dress-up scene it answers the layers: particles burst where a new item sits (each burst is
// logged with the position's name, "Styling Test: particles at Skirt", for scripts to check), and a
// speech bubble request is only logged ("Styling Test: a Positive speech bubble"): the test has no bubbles.
//
// Sections: authored fields; the dress-up scene's answers; lifecycle.
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameScene.h"
#include "game/core/GameTypes.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/StylingScene.h"

namespace game {

class StylingTestScene : public GameScene, public IDressupScene {
 public:
  static constexpr const char* SOUND_PARTICLES = "Particles";

  // ---- the dress-up scene's answers ----
  ICategoryBuilder* CategoryBuilder() override;
  void CreateMessageBubble(MessageType _type) override;
  void ClearAnyMessageBubble() override {}
  void EmitParticlesAt(std::vector<engine::Ref<engine::RectTransform>> _positions) override;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  engine::Task<> AwakePoint() override;
  engine::Task<> StartPoint() override;

 private:
  engine::Task<> RunPointsAlone();
  engine::Task<> Burst(std::vector<engine::Ref<engine::RectTransform>> _positions);

  // ---- authored fields ----
  GameType type = GameType::Events;
  int level = 1;
  engine::ObjectRef<game::CategoryBuilder> categoryBuilder;
  engine::ObjectRef<engine::Image> body;  // shows the level's model
  engine::ObjectRef<engine::ParticleSystem> particles;

  std::shared_ptr<engine::Material> bodyMaterial;
};

// Registers StylingTestScene and FitToUsableWidth under their names, for scene files.
void RegisterStylingTestComponents();

}  // namespace game
