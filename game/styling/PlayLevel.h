#pragma once
// PlayLevel: the controller-less root of "Play Level", a scene that plays one level's styling scenes
// without the cover, the mode select and the level select. `dazzle --scene "Play Level"` plays it on its
// own: the scene carries the main scene's managers and opens "Makeup" as the first scene, as though the
// level's button had been pressed; from there every button leads where it does in the game.
//
// On creation it starts a fresh session (mode `type`, level `level`, the makeup scene, the level's hint)
// and, when no data folder was chosen, uses the platform's; it hands the first scene's awake point the
// loading of the art the mode select loads in the game (the models and default looks, the category
// buttons).
//
//   <PlayLevel type="Events" level="1" hint="Birthday Party&#10;&#10;Dress her for the party!"/>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/core/GameTypes.h"

namespace game {

class PlayLevel : public engine::Component {
 public:
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;

 private:
  GameType type = GameType::Looks;
  int level = 1;
  std::string hint;
};

}  // namespace game
