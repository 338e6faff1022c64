#pragma once
// Stamp: one sticker on the photo being edited. A tap selects it (at most one stamp is selected, and the
// selected one glows and is the front-most); a selected stamp follows the finger with the point that was
// grabbed staying under it, and zooms and turns while the stamp tools are held. Its rotated outline never
// leaves the usable screen: every move, zoom and turn ends with the clamp.
//
// Stamps are made in code by the StampEditor (objects named "Stamp" under its stamp parent, anchored at
// the centre of the usable screen); they are not authored.
//
// Sections: constants; set-up; selection; tools; outline and clamp; pointer events; lifecycle.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/data/XMLAlbum.h"

namespace game {

class Stamp : public engine::Component,
              public engine::IPointerClickHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
 public:
  using StampData = XMLAlbum::PhotoData::StampData;

  // ---- constants ----
  static constexpr float SCALE_MIN = 0.5f;
  static constexpr float SCALE_MAX = 1.0f;
  static constexpr float SCALE_SPEED = 1.0f;    // scale units a second while a zoom tool is held
  static constexpr float ROTATE_SPEED = 45.0f;  // degrees a second while a rotate tool is held

  // ---- set-up ----
  // Takes its rectangle and image, keeps both materials, the item and index; sets the scale; measures the
  // usable screen and its corners. The position is left as it is (a restored stamp sits where it was
  // saved). _tools is the stamp tool panel, which a press on it must not take for a press on the photo.
  Stamp* Initialize(const std::string& _category, int _index, float _scale, std::shared_ptr<engine::Material> _etcMat,
                    std::shared_ptr<engine::Material> _pulseMat, engine::RectTransform* _tools);

  const std::string& Category() const { return category; }
  int Index() const { return index; }
  float Scale() const { return scale; }
  bool Dragging() const { return dragging; }

  // ---- selection ----
  // Raised with the new state whenever Active is written.
  engine::Event<bool> OnSetActive;
  bool Active() const { return active; }
  // Selects this stamp, or deselects it when it is the selected one.
  void Select();
  void Deselect();
  static void DeselectAllStamps();
  // The selected stamp, or nullptr.
  static Stamp* CurrentStamp() { return currentStamp.Get(); }

  // ---- tools (each called once a frame while its button is held) ----
  void ZoomIn();
  void ZoomOut();
  void RotateLeft();   // counter-clockwise
  void RotateRight();  // clockwise
  // The stamp as the album records it.
  StampData SaveDump() const;

  // ---- outline and clamp ----
  // The corners relative to the pivot, scaled and rotated: bottom-left, top-left, top-right, bottom-right.
  const std::array<engine::Vector2, 4>& RelativeCorners() const { return relativeCorners; }
  void CalculateCorners();
  // _position moved just enough that every corner lies within the usable screen (-border..+border around
  // the anchored origin). A stamp wider than the screen gets both shifts, so it ends up centred on the
  // edge it overhangs the least.
  engine::Vector2 FixAnchoredPosition(engine::Vector2 _position) const;
  engine::Vector2 Border() const { return border; }
  void SetBorder(engine::Vector2 _border) { border = _border; }

  // ---- pointer events ----
  void OnPointerClick(engine::PointerEventData& _e) override;
  void OnBeginDrag(engine::PointerEventData& _e) override;
  void OnDrag(engine::PointerEventData& _e) override;
  void OnEndDrag(engine::PointerEventData& _e) override;

  // The glow shown over the image while selected: its colour at the brightest and the time from dark to
  // bright. The StampEditor passes on what is authored on it.
  void SetPulse(engine::Color _color, float _seconds) {
    pulseColor = _color;
    pulseTime = _seconds;
  }

 protected:
  // ---- lifecycle ----
  void OnDestroy() override;

 private:
  void SetActive(bool _active);
  void Zoom(float _delta);
  void Rotate(float _degrees);
  void ShowGlow(bool _on);

  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> glow;
  engine::Ref<engine::RectTransform> tools;
  engine::Vector2 border;
  bool dragging = false;
  std::array<engine::Vector2, 4> relativeCorners{};
  std::string category;
  int index = 0;
  float scale = 1;
  bool active = false;
  std::shared_ptr<engine::Material> etcMaterial;
  std::shared_ptr<engine::Material> pulseMaterial;
  engine::Color pulseColor{1.0f, 0.93f, 0.55f, 0.55f};
  float pulseTime = 0.45f;
  engine::Tween pulse;

  static inline engine::Ref<Stamp> currentStamp;
};

}  // namespace game
