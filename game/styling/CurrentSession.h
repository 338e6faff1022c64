#pragma once
// The session the styling code reads (mode, level, scene, saved choices). Before mode select has made
// one (tests, a scene opened on its own) it is a fresh default session: Looks, level 0, makeup scene.
#include "game/core/GameManager.h"
#include "game/core/Session.h"

namespace game {

inline const Session& CurrentSession() {
  static const Session NONE;
  return GameManager::Session ? *GameManager::Session : NONE;
}

}  // namespace game
