#pragma once
// ItemLayer: one category's layer of the character (the lips, the dress, the shoes, the photo lights).
// It sits on an object with a UI image and shows the item whose index it holds, or the category's default
// look for 0, through its catalogue entry.
//
// It also carries the small reactions to a choice: showing again the item the session remembers, writing
// the choice back, clearing the categories the item excludes, fading while another category is picked,
// bursting particles where the item sits and, in Events dress-up, counting good and bad choices towards
// a speech bubble.
//
//   <Object name="Rochie">
//     <Image/>
//     <ItemLayer item="Rochie" loadOldData="true" particlePostionData="Particles Rochie">
//       <particlePositions><Ref path="Character/Particles/Chest"/><Ref path="Character/Particles/Skirt"/></particlePositions>
//     </ItemLayer>
//   </Object>
//
// The layer's object must be active when the scene loads: its creation step registers the sheet load
// with the scene's awake point. A missing image or entry, or a particle table that does not parse, fails
// that step, and so the scene load, naming the file.
//
// Sections: constants; authored fields; the layer's interface; lifecycle; shared bubble counting.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/data/TransparencyTable.h"
#include "game/styling/Item.h"
#include "game/styling/ParticlePositionTable.h"

namespace game {

class ItemLayer : public engine::Component {
 public:
  // ---- constants ----
  static constexpr float ALPHA_DEFAULT = 1.f;
  static constexpr float ALPHA_TRANSPARENT = TransparencyTable::DEFAULT_OPACITY;
  // Seconds for a fade across the whole distance between the two opacities above (0.6 s per unit).
  static constexpr float COLOR_TRANSITION = 0.3f;

  // ---- authored fields ----
  engine::AssetRef item;  // the category's catalogue entry
  bool loadOldData = false;  // show the session's saved choice once the scene has started
  std::vector<engine::ObjectRef<engine::RectTransform>> particlePositions;  // where bursts go over the character
  engine::AssetRef particlePostionData;  // text: which position each item's burst uses (ParticlePositionTable)

  void Visit(engine::FieldVisitor& _v) override;

  // ---- the layer's interface ----
  // The catalogue entry; nullptr before the layer's creation step.
  const game::Item* Item() const { return data; }
  int Index() const { return index; }
  // Shows item _value (0: the default look) at once.
  void SetIndex(int _value);
  // Stores Index in the session under the entry's name.
  void Save();
  // Clears the categories the item excludes, through the active scene's category picker.
  void CheckExclusives();
  // Fades the layer to _alpha, taking COLOR_TRANSITION per ALPHA_DEFAULT - ALPHA_TRANSPARENT of distance.
  // A new fade replaces a running one.
  void SetTransparency(float _alpha);
  // Bursts particles where the current item sits (dress-up scene only).
  void EmitParticles();
  // Counts the current item as a good or bad choice for the event and may ask for a speech bubble. Events
  // dress-up only: the caller checks the mode and the scene.
  void CheckForMessage();

  engine::Image* GetImage() const { return image.Get(); }
  bool HasOwnMaterial() const { return material != nullptr; }

 protected:
  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;

 private:
  // The awake-point work item: loads the entry's sheets; only when there are some does the start-point
  // item follow.
  engine::Task<> AwakeWork();
  void StartWork();
  // "ItemLayer on <path> (<file>:<line>)" for log lines (the path tinted) and errors (plain).
  std::string Where(bool _tinted = true) const;

  const game::Item* data = nullptr;
  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Material> material;  // this layer's own copy; none for a stamp category
  int index = 0;
  std::optional<ParticlePositionTable> particlePositionIndex;
  engine::Tween fade;

  // ---- shared bubble counting ----
  // They outlive scenes; a layer that is destroyed takes its count with it.
  static inline engine::Ref<ItemLayer> lastLayerForMessagePositive;
  static inline engine::Ref<ItemLayer> lastLayerForMessageNegative;
  static inline int positiveMessageCounter = 0;
  static inline int negativeMessageCounter = 0;
};

}  // namespace game
