/*
 * Finds the styling interfaces by casting the active scene controller, giving nullptr when it
 * implements neither.
 */
#include "game/styling/StylingScene.h"

#include "game/core/GameScene.h"

namespace game {

IStylingScene* IStylingScene::Active() { return dynamic_cast<IStylingScene*>(GameScene::ActiveScene()); }

IDressupScene* IDressupScene::Active() { return dynamic_cast<IDressupScene*>(GameScene::ActiveScene()); }

}  // namespace game
