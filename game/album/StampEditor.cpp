/*
 * Turns stored stamp records into live stamp objects and back, and applies the held tool buttons
 * to the selected stamp. Build passes each accepted record to CreateStamp, which assembles the
 * object and subscribes to its selection event; Save walks the children and dumps them again. The
 * selection itself lives in Stamp as shared static state, so taps, tools and deletion start from
 * Stamp::CurrentStamp. Every selection change comes back through OnStampActive, which swaps the
 * tool panel with the canvas UI. The buttons only set flags, and Update acts on them once a frame.
 */
#include "game/album/StampEditor.h"

// Sections: authored fields; the editor's interface; lifecycle; stamps.

#include <cmath>

#include "engine/core/Activity.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/album/EditCanvas.h"
#include "game/core/AudioManager.h"
#include "game/data/XMLAlbum.h"
#include "game/styling/Category.h"
#include "game/styling/Item.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }

// A stored number that is not finite (a damaged album file) falls back to a harmless value.
float Finite(float _v, float _fallback) { return std::isfinite(_v) ? _v : _fallback; }

}  // namespace

// ---- authored fields ----

void StampEditor::Visit(engine::FieldVisitor& _v) {
  _v.Field("toolPanel", toolPanel);
  _v.Field("zoomInButton", zoomInButton);
  _v.Field("zoomOutButton", zoomOutButton);
  _v.Field("rotateLeftButton", rotateLeftButton);
  _v.Field("rotateRightButton", rotateRightButton);
  _v.Field("deleteButton", deleteButton);
  _v.Field("stampParent", stampParent);
  _v.Field("pulseColor", pulseColor);
  _v.Field("pulseTime", pulseTime);
}

// ---- the editor's interface ----

void StampEditor::Build(const std::string& _photoName, const std::vector<Category>& _categories) {
  // Stamps already under the parent are left alone, so the restored ones are added on top of them
  // and the count goes on from its present value.
  std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto(_photoName);
  if (!photo) {
    engine::Log::Error("No photo " + Cyan(_photoName) + " in the album to restore the stamps of");
    return;
  }
  // A copy: creating stamps must not depend on the record staying as it is meanwhile.
  const std::vector<XMLAlbum::PhotoData::StampData> saved = photo->Stamps;
  for (const auto& s : saved) {
    bool found = false;
    for (const Category& c : _categories) {
      const ItemLayer* layer = c.Layer.Get();
      const Item* item = layer ? layer->Item() : nullptr;
      if (!item || item->Name() != s.Category) continue;
      // Set before the index check, so a record with a known category and a bad index logs only
      // the index error.
      found = true;
      // Indices start at 1: with an ItemCount of 5, 1 to 5 pass while 0 and 6 are skipped.
      if (s.Index < 1 || s.Index > item->ItemCount()) {
        engine::Log::Error("Stamp " + Cyan(std::to_string(s.Index)) + " of " + Cyan(s.Category) + " on photo " +
                           Cyan(_photoName) + " is not offered; skipped");
        continue;
      }
      if (!std::isfinite(s.X) || !std::isfinite(s.Y) || !std::isfinite(s.Rotation) || !std::isfinite(s.Scale))
        engine::Log::Error("Stamp " + Cyan(std::to_string(s.Index)) + " of " + Cyan(s.Category) + " on photo " +
                           Cyan(_photoName) + " has a number that is not finite; it is put at the centre, unturned, at full size");
      CreateStamp(*item, s.Index, Finite(s.X, 0), Finite(s.Y, 0), Finite(s.Rotation, 0), Finite(s.Scale, Stamp::SCALE_MAX),
                  false);
    }
    if (!found)
      engine::Log::Error("Stamp category " + Cyan(s.Category) + " on photo " + Cyan(_photoName) +
                         " is not a stamp category of the editor; skipped");
  }
}

void StampEditor::CreateStamp(const Item& _item, int _index, float _xPosition, float _yPosition, float _rotation,
                              float _scale, bool _select) {
  engine::RectTransform* parent = stampParent.Get();
  if (!parent) {
    engine::Log::Error("StampEditor on " + Cyan(Owner()->Path()) + " has no stamp parent; no stamp of " + Cyan(_item.Name()));
    return;
  }
  engine::GameObject* o = engine::GameObject::Create("Stamp", parent->Owner());
  o->SetAsLastSibling();
  engine::Image* image = o->AddComponent<engine::Image>();
  // Each stamp owns its material: the sprite manager sets the picture's alpha texture on it.
  auto etc = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
  image->SetMaterial(etc);
  _item.SetItem(image, _index);
  if (!pulseMaterial) pulseMaterial = std::make_shared<engine::Material>("Stamp Pulse");
  auto pulse = std::make_shared<engine::Material>(*pulseMaterial);
  // Has to follow SetItem, which is what puts the alpha texture on etc. Each stamp needs its own
  // copy of the pulse material because this texture differs from picture to picture.
  pulse->SetTexture(engine::Material::ALPHA_TEX, etc->GetTexture(engine::Material::ALPHA_TEX));
  image->SetRaycastTarget(true);
  // Size, position and rotation are all set before Initialize, because it measures the corners
  // from this rectangle.
  engine::RectTransform* r = o->Transform();
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  if (const auto& sprite = image->GetSprite()) r->SetSizeDelta(sprite->Size());
  r->SetAnchoredPosition({_xPosition, _yPosition});
  r->SetLocalRotation(_rotation);
  Stamp* stamp = o->AddComponent<Stamp>();
  stamp->SetPulse(pulseColor, pulseTime);
  stamp->Initialize(_item.Name(), _index, _scale, etc, pulse, toolPanel.Get());
  // The callback holds handles and looks both objects up when it runs, so it does nothing once the
  // editor is gone.
  engine::Ref<Stamp> handle(stamp);
  engine::Ref<StampEditor> self(this);
  stamp->OnSetActive.Subscribe([self, handle](bool _active) {
    if (StampEditor* editor = self.Get()) editor->OnStampActive(handle.Get(), _active);
  });
  // Selecting comes after the subscription; otherwise the event would pass unheard, and the stamp
  // would be selected with the tool panel still hidden.
  if (_select) stamp->Select();
  SetCount(stampCount + 1);
}

void StampEditor::ClearAllStamps() {
  // Deselecting while the stamps still exist lets the event hide the tools and bring the canvas UI
  // back.
  Stamp::DeselectAllStamps();
  for (Stamp* s : Stamps()) engine::GameObject::DestroyImmediate(s->Owner());
  SetCount(0);
}

void StampEditor::Save() {
  EditCanvas* canvas = EditCanvas::Instance();
  std::shared_ptr<XMLAlbum::PhotoData> photo = canvas ? XMLAlbum::GetPhoto(canvas->PhotoName()) : nullptr;
  if (!photo) {
    engine::Log::Error("No photo being edited to save the stamps of");
    return;
  }
  // Reached only once the record is found, so a failed lookup leaves the stored stamps as they
  // were.
  photo->Stamps.clear();
  for (Stamp* s : Stamps()) photo->Stamps.push_back(s->SaveDump());
}

// Returns a separate list, so a caller can destroy stamps while looping over it. Children already
// being destroyed are left out, which keeps them from being saved.
std::vector<Stamp*> StampEditor::Stamps() const {
  std::vector<Stamp*> out;
  if (engine::RectTransform* parent = stampParent.Get())
    for (engine::GameObject* child : parent->Owner()->Children())
      if (child && !child->IsDestroying())
        if (Stamp* s = child->GetComponent<Stamp>()) out.push_back(s);
  return out;
}

void StampEditor::OnPointerClick(engine::PointerEventData&) {
  // With nothing selected the tap makes no sound and changes nothing.
  if (!Stamp::CurrentStamp()) return;
  AudioManager::PlaySFX("Click UI").Forget();
  Stamp::DeselectAllStamps();
}

// ---- lifecycle ----

void StampEditor::Awake() {
  pulseMaterial = std::make_shared<engine::Material>("Stamp Pulse");
  struct Held {
    ShrinkButton* Button;
    bool* Flag;
  };
  for (Held h : {Held{zoomInButton.Get(), &zoomInPressed}, Held{zoomOutButton.Get(), &zoomOutPressed},
                 Held{rotateLeftButton.Get(), &rotLeftPressed}, Held{rotateRightButton.Get(), &rotRightPressed}}) {
    if (!h.Button) continue;
    engine::Ref<StampEditor> self(this);
    bool* flag = h.Flag;
    // The flag points into this editor, so the handle is tested before the write.
    h.Button->OnPressedChanged.Subscribe([self, flag](bool _pressed) {
      if (self) *flag = _pressed;
    });
  }
  if (ShrinkButton* del = deleteButton.Get()) del->OnClick.AddListener(this, [this] { DeleteSelected(); });
  ShowTools(false);
}

void StampEditor::Update() {
  Stamp* s = Stamp::CurrentStamp();
  if (!s) return;
  // At scale 1.0 zooming in is disabled and zooming out enabled; at 0.5 it is the other way round.
  // This runs before the zoom below, so a limit reached in this frame shows on the button in the
  // next.
  if (ShrinkButton* b = zoomInButton.Get()) b->SetInteractable(s->Scale() < Stamp::SCALE_MAX);
  if (ShrinkButton* b = zoomOutButton.Get()) b->SetInteractable(s->Scale() > Stamp::SCALE_MIN);
  if (zoomInPressed) s->ZoomIn();
  if (zoomOutPressed) s->ZoomOut();
  if (rotLeftPressed) s->RotateLeft();
  if (rotRightPressed) s->RotateRight();
  // A held tool moves the stamp by the clock alone: the loop must not rest under the finger.
  if (zoomInPressed || zoomOutPressed || rotLeftPressed || rotRightPressed) engine::Activity::RequestFrame();
}

void StampEditor::OnDestroy() {
  // The selection is shared by all editors, so it is dropped only when the selected stamp sits
  // under this editor's parent.
  if (Stamp* s = Stamp::CurrentStamp(); s && stampParent && s->Owner()->IsChildOf(stampParent->Owner()))
    Stamp::DeselectAllStamps();
  pulseMaterial.reset();
}

// ---- stamps ----

void StampEditor::DeleteSelected() {
  // Kept in a local because Deselect clears the shared selection before the object is destroyed.
  Stamp* s = Stamp::CurrentStamp();
  if (!s) return;
  s->Deselect();
  engine::GameObject::DestroyImmediate(s->Owner());
  SetCount(stampCount - 1);
}

void StampEditor::OnStampActive(Stamp* _stamp, bool _active) {
  // Child order is also the saved order, so the stamp selected last is stored last and comes back
  // in front.
  if (_active && _stamp) _stamp->Owner()->SetAsLastSibling();
  if (EditCanvas* canvas = EditCanvas::Instance()) canvas->SetUIActive(!_active);
  ShowTools(_active);
}

void StampEditor::ShowTools(bool _on) {
  if (engine::RectTransform* panel = toolPanel.Get()) panel->Owner()->SetActive(_on);
  // Without this reset, a tool still held when the panel hides would go on acting on the next
  // stamp selected.
  if (!_on) zoomInPressed = zoomOutPressed = rotLeftPressed = rotRightPressed = false;
}

void StampEditor::SetCount(int _count) {
  // Never goes below zero: deleting at a count of 0 gives -1, which is stored as 0. Listeners are
  // told even when the number has not changed.
  stampCount = _count < 0 ? 0 : _count;
  OnStampCountChanged.Raise(stampCount);
}

}  // namespace game
