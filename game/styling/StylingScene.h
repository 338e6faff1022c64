#pragma once
// What the item layers ask of the styling scene they are in, so that a layer can be built and tested
// before (and without) the scene controllers and pickers that answer it.
//
//   MakeupManager  : GameScene, IStylingScene   (its category picker)
//   DressupManager : GameScene, IDressupScene   (the picker of the session's mode, speech bubbles, particles)
//   CategoryBuilder: ICategoryBuilder           (finding and clearing a category)
//
// A layer reaches them through the active scene controller (GameScene::ActiveScene). A class that
// implements IStylingScene and also uses the CategoryBuilder type names it game::CategoryBuilder, since
// the method below hides the type's name inside the class.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "game/core/GameTypes.h"

namespace game {

class Item;
struct Category;

class ICategoryBuilder {
 public:
  virtual ~ICategoryBuilder() = default;
  // The first category whose layer, or extra layer, shows _data; nullptr when none does.
  virtual Category* GetCategory(const Item& _data) = 0;
  // Clears a category: index 0, saved, for its layer and its extra layer (a stamp category: nothing).
  virtual void Reset(Category& _category) = 0;
};

class IStylingScene {
 public:
  virtual ~IStylingScene() = default;
  // The scene's category picker; nullptr when it has none.
  virtual ICategoryBuilder* CategoryBuilder() = 0;

  // The active scene controller when it is a styling scene, else nullptr.
  static IStylingScene* Active();
};

class IDressupScene : public IStylingScene {
 public:
  // Shows an encouraging (Positive) or discouraging (Negative) speech bubble; runs on by itself.
  virtual void CreateMessageBubble(MessageType _type) = 0;
  // Lets the bubble shown now fade out.
  virtual void ClearAnyMessageBubble() = 0;
  // Bursts particles at each rectangle in turn; runs on by itself, so it gets handles, not pointers.
  virtual void EmitParticlesAt(std::vector<engine::Ref<engine::RectTransform>> _positions) = 0;

  // The active scene controller when it is the dress-up scene, else nullptr.
  static IDressupScene* Active();
};

}  // namespace game
