#pragma once
// ShrinkButton: the game's everyday button. Its target graphic shrinks while a finger holds it, and a
// click can play a sound, open a panel and load a scene by itself (in that order), as authored.
//
// Writing Interactable (through this type or any base) also springs the button back when it goes off
// (reporting a release even when it was not held) and tints the labels and icons under the target
// graphic, which the engine's tint alone would leave bright on a disabled button.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Button.h"

namespace game {

class ShrinkButton : public engine::Button {
 public:
  static constexpr float SHRINK_TIME = 0.2f;

  // True on press, false on release; listeners must tolerate a release without a press.
  engine::Event<bool> OnPressedChanged;

  float ShrinkFactor() const { return shrinkFactor; }

  void OnPointerDown(engine::PointerEventData& _e) override;
  void OnPointerUp(engine::PointerEventData& _e) override;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnSetInteractable(bool _on) override;

 private:
  void ProcessPressed(bool _pressed);
  void TintDescendants(bool _on);
  void OnClickPanel();
  void OnClickScene();

  float shrinkFactor = 0.9f;
  bool hasSFX = false;
  std::string sfxName;
  bool hasPanel = false;
  std::string panelName;
  bool hasLoading = false;
  std::string sceneToLoad;

  // The colour each descendant had before we tinted it, so enabling again gives it back its own colour.
  struct Tinted {
    engine::Ref<engine::Graphic> Target;
    engine::Color Base;
    engine::Color Written;
  };
  std::vector<Tinted> tinted;
};

}  // namespace game
