#pragma once
// CharacterBody: the character's base image, the body of the session's level model ("Body <level>" of
// the atlas Defaults, which the mode select loads). Set at the scene's start point, under the loading
// panel, so the character never shows another level's model. The image gets its own split-alpha
// material, kept for the component's life.
//
//   <Object name="Body"><Image raycastTarget="false"/><CharacterBody/></Object>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class CharacterBody : public engine::Component {
 public:
  static constexpr const char* ATLAS = "Defaults";
  static constexpr const char* SPRITE = "Body ";  // followed by the level; "Body 1" outside a level

  // Shows the session's model now.
  void Show();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::Material> material;
};

}  // namespace game
