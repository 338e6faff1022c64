/*
 * Leaving forward stores the picker's layer count and the next scene type in the shared session
 * before loading that scene.
 */
#include "game/styling/MakeupManager.h"

#include "game/core/GameManager.h"
#include "game/styling/CurrentSession.h"

namespace game {

void MakeupManager::Visit(engine::FieldVisitor& _v) {
  StylingSceneBase::Visit(_v);
  _v.Field("categoryBuilder", categoryBuilder);
}

void MakeupManager::OnPressBack() { Load("LS " + std::string(ToString(CurrentSession().Type))); }

void MakeupManager::OnPressNext() {
  // Without a session nothing is recorded, yet the next scene still loads.
  if (Session* session = GameManager::Session.get()) {
    game::CategoryBuilder* picker = Picker();
    session->MakeupCategoriesUsed = picker ? picker->CountUsedCategories() : 0;
    session->Scene = GameSceneType::Dressup;
  }
  Load(NEXT_SCENE);
}

}  // namespace game
