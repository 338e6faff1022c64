#pragma once
// StampEditor: the stamps on the photo being edited. It restores a photo's saved stamps, adds a stamp when
// the item picker asks, drives the stamp tools (zoom in and out, turn left and right while held, delete on
// a tap) on the selected stamp, writes the stamps back into the photo's record and clears them.
//
//   <Object name="Stamp Editor">
//     <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Image color="#00000000"/>
//     <StampEditor toolPanel="Tool Panel" zoomInButton="Tool Panel/Zoom In" zoomOutButton="Tool Panel/Zoom Out"
//                  rotateLeftButton="Tool Panel/Rotate Left" rotateRightButton="Tool Panel/Rotate Right"
//                  deleteButton="Tool Panel/Delete" stampParent="Stamp Editor/Stamps"
//                  pulseColor="#FFEE8C99" pulseTime="0.45"/>
//     <Object name="Stamps"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/></Object>
//   </Object>
//
// Its own object is a see-through raycast target over the photo: a tap on the photo outside any stamp
// lands here and deselects. The stamps are children of stampParent, back to front; the pulse settings
// make the glow of the selected stamp (the same picture over it in pulseColor, fading in and out over
// pulseTime seconds).
//
// Sections: authored fields; the editor's interface; lifecycle; stamps.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/render/Material.h"
#include "game/album/Stamp.h"
#include "game/styling/IStampEditor.h"
#include "game/ui/ShrinkButton.h"

namespace game {

class StampEditor : public engine::Component, public IStampEditor, public engine::IPointerClickHandler {
 public:
  // ---- authored fields ----
  engine::ObjectRef<engine::RectTransform> toolPanel;
  engine::ObjectRef<ShrinkButton> zoomInButton;
  engine::ObjectRef<ShrinkButton> zoomOutButton;
  engine::ObjectRef<ShrinkButton> rotateLeftButton;
  engine::ObjectRef<ShrinkButton> rotateRightButton;
  engine::ObjectRef<ShrinkButton> deleteButton;
  engine::ObjectRef<engine::RectTransform> stampParent;
  engine::Color pulseColor{1.0f, 0.93f, 0.55f, 0.6f};
  float pulseTime = 0.45f;

  void Visit(engine::FieldVisitor& _v) override;

  // ---- the editor's interface ----
  // Restores the stamps of photo _photoName, in stored order (back to front), of the categories whose
  // layer's item is the record's category; a record of any other category, or one whose index the
  // category does not offer, is skipped with a log line.
  void Build(const std::string& _photoName, const std::vector<Category>& _categories) override;
  void CreateStamp(const Item& _item, int _index, float _xPosition, float _yPosition, float _rotation, float _scale,
                   bool _select) override;
  void ClearAllStamps();
  // Writes the stamps into the record of the photo being edited, replacing what it held, in child order.
  void Save();
  int StampCount() const { return stampCount; }
  engine::Event<int> OnStampCountChanged;

  // The stamps under stampParent, back to front.
  std::vector<Stamp*> Stamps() const;
  // The held tools, as the buttons reported them.
  bool ZoomInPressed() const { return zoomInPressed; }
  bool ZoomOutPressed() const { return zoomOutPressed; }
  bool RotateLeftPressed() const { return rotLeftPressed; }
  bool RotateRightPressed() const { return rotRightPressed; }

  void OnPointerClick(engine::PointerEventData& _e) override;

 protected:
  // ---- lifecycle ----
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // ---- stamps ----
  void DeleteSelected();
  void OnStampActive(Stamp* _stamp, bool _active);
  void ShowTools(bool _on);
  void SetCount(int _count);

  bool zoomInPressed = false;
  bool zoomOutPressed = false;
  bool rotLeftPressed = false;
  bool rotRightPressed = false;
  int stampCount = 0;
  std::shared_ptr<engine::Material> pulseMaterial;
};

}  // namespace game
