/*
 * Publishes the authored hideData setting at Awake and switches pointer input by showing or hiding
 * the clickBlocker object.
 */
#include "game/core/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "game/data/DataSettings.h"

namespace game {

void GameManager::Visit(engine::FieldVisitor& _v) {
  Singleton::Visit(_v);
  _v.Field("hideData", hideData);
  _v.Field("clickBlocker", clickBlocker);
}

void GameManager::Awake() {
  if (!SingletonAwake()) return;
  // HideData() is static and reads this copy, so it needs no live instance; until Awake has run it
  // returns false.
  hideDataValue = hideData;
  // The flag is static and outlives any one manager, so a block left set earlier is dropped here.
  BlockKeys = false;
  DataSettings::SetHideData(hideData);
  // Only one finger is tracked; the game's touch handling assumes a single pointer.
  engine::Input::SetMultiTouchEnabled(false);
  engine::TweenManager::SetCapacity(500, 50);
  if (clickBlocker) clickBlocker->SetActive(false);
}

bool GameManager::HideData() { return hideDataValue; }

void GameManager::SetBlockClicks(bool _block) {
  GameManager* gm = Instance();
  if (gm && gm->clickBlocker) gm->clickBlocker->SetActive(_block);
}

bool GameManager::ClicksBlocked() {
  GameManager* gm = Instance();
  return gm && gm->clickBlocker && gm->clickBlocker->ActiveSelf();
}

}  // namespace game
