#pragma once
// MakeupManager: the makeup scene ("Makeup"), the first scene of a level. One category picker of the
// makeup categories; back returns to the mode's level select, next records how many layers were used
// and goes on to the dress-up scene. The choices live in the session, so coming back shows them again.
//
//   <MakeupManager back="Makeup/Back" hint="Makeup/Hint" next="Makeup/Next" reset="Makeup/Reset"
//                  categoryBuilder="Makeup/Category Builder"/>
#include "engine/core/FieldVisitor.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/StylingScene.h"
#include "game/styling/StylingSceneBase.h"

namespace game {

class MakeupManager : public StylingSceneBase, public IStylingScene {
 public:
  static constexpr const char* NEXT_SCENE = "Dressup";

  game::CategoryBuilder* CategoryBuilder() override { return categoryBuilder.Get(); }
  game::CategoryBuilder* Picker() const override { return categoryBuilder.Get(); }

  void OnPressBack() override;
  void OnPressNext() override;

  void Visit(engine::FieldVisitor& _v) override;

 private:
  engine::ObjectRef<game::CategoryBuilder> categoryBuilder;
};

}  // namespace game
