/*
 * Puts the body picture for the session's level on the object's Image. Awake only queues the work;
 * Show does it at the scene's start, and gives up with an error when the Image or the atlas is
 * lacking.
 */
#include "game/styling/CharacterBody.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameScene.h"
#include "game/styling/CurrentSession.h"
#include "game/ui/Extensions.h"

namespace game {

void CharacterBody::Awake() {
  engine::Ref<CharacterBody> self(this);
  GameScene::RegisterStartWork([self]() -> engine::Task<> {
    if (CharacterBody* body = self.Get()) body->Show();
    return engine::Task<>::Completed();
  });
}

void CharacterBody::Show() {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Error("CharacterBody on " + Extensions::Color(Owner()->Path(), "cyan") + " needs an Image" + AuthoredSuffix());
    return;
  }
  if (!SpriteManager::HasAtlas(ATLAS)) {
    engine::Log::Error(std::string("The atlas ") + Extensions::Color(ATLAS, "cyan") + " is not loaded: " +
                       Extensions::Color(Owner()->Path(), "cyan") + " shows no body" + AuthoredSuffix());
    return;
  }
  if (!material) {
    // A copy of the shared split-alpha material, so changes to this one do not reach other images;
    // later calls of Show reuse it.
    material = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
    image->SetMaterial(material);
  }
  int level = CurrentSession().Level;
  // Level 3 gives "Body 3"; level 0 or less gives "Body 1".
  SpriteManager::SetSprite(image, ATLAS, SPRITE + std::to_string(level >= 1 ? level : 1));
}

void CharacterBody::OnDestroy() {
  // The material is taken off only if the image still carries this one, so one set by other code
  // stays.
  if (engine::Image* image = GetComponent<engine::Image>(); image && image->GetMaterial() == material) image->SetMaterial(nullptr);
  material.reset();
}

}  // namespace game
