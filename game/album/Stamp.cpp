#include "game/album/Stamp.h"

// Sections: set-up; selection; tools; outline and clamp; pointer events; lifecycle.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"

namespace game {
namespace {

constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;

engine::Vector2 Rotated(engine::Vector2 _v, float _degrees) {
  float c = std::cos(_degrees * DEG_TO_RAD), s = std::sin(_degrees * DEG_TO_RAD);
  return {_v.x * c - _v.y * s, _v.x * s + _v.y * c};
}

}  // namespace

// ---- set-up ----

Stamp* Stamp::Initialize(const std::string& _category, int _index, float _scale, std::shared_ptr<engine::Material> _etcMat,
                         std::shared_ptr<engine::Material> _pulseMat, engine::RectTransform* _tools) {
  rt = engine::Ref<engine::RectTransform>(Transform());
  image = engine::Ref<engine::Image>(Owner()->GetComponent<engine::Image>());
  tools = engine::Ref<engine::RectTransform>(_tools);
  etcMaterial = std::move(_etcMat);
  pulseMaterial = std::move(_pulseMat);
  category = _category;
  index = _index;
  // A NaN from a damaged record would poison every corner and clamp after it.
  scale = std::isfinite(_scale) ? std::clamp(_scale, SCALE_MIN, SCALE_MAX) : SCALE_MAX;
  rt->SetLocalScale({scale, scale, 1});
  border = CameraManager::UsableSize() * 0.5f;

  // The glow: the same picture drawn over the stamp in the pulse colour, fading in and out while selected.
  engine::GameObject* g = engine::GameObject::Create("Glow", Owner());
  g->Transform()->Stretch();
  engine::Image* glowImage = g->AddComponent<engine::Image>();
  glowImage->SetRaycastTarget(false);
  if (image) glowImage->SetSprite(image->GetSprite());
  glowImage->SetMaterial(pulseMaterial);
  glowImage->SetColor({pulseColor.r, pulseColor.g, pulseColor.b, 0});
  glow = engine::Ref<engine::Image>(glowImage);
  g->SetActive(false);

  CalculateCorners();
  return this;
}

// ---- selection ----

void Stamp::Select() {
  if (currentStamp.Get() == this) {
    currentStamp.Reset();
    SetActive(false);
    return;
  }
  if (Stamp* previous = currentStamp.Get()) previous->SetActive(false);
  currentStamp = engine::Ref<Stamp>(this);
  SetActive(true);
}

void Stamp::Deselect() {
  if (currentStamp.Get() == this) currentStamp.Reset();
  SetActive(false);
}

void Stamp::DeselectAllStamps() {
  Stamp* current = currentStamp.Get();
  currentStamp.Reset();
  if (current) current->SetActive(false);
}

void Stamp::SetActive(bool _active) {
  active = _active;
  if (image) image->SetMaterial(active ? pulseMaterial : etcMaterial);
  ShowGlow(active);
  OnSetActive.Raise(active);
}

void Stamp::ShowGlow(bool _on) {
  engine::Image* g = glow.Get();
  if (!g) return;
  if (pulse.IsActive()) pulse.Kill();
  g->SetAlpha(0);
  g->Owner()->SetActive(_on);
  if (!_on) return;
  if (image) g->SetSprite(image->GetSprite());
  // An endless tween also keeps the frames coming while the loop would otherwise rest.
  pulse = engine::tweens::DoFade(g, pulseColor.a, pulseTime).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

// ---- tools ----

void Stamp::ZoomIn() { Zoom(SCALE_SPEED * engine::Time::DeltaTime()); }
void Stamp::ZoomOut() { Zoom(-SCALE_SPEED * engine::Time::DeltaTime()); }
void Stamp::RotateLeft() { Rotate(ROTATE_SPEED * engine::Time::DeltaTime()); }
void Stamp::RotateRight() { Rotate(-ROTATE_SPEED * engine::Time::DeltaTime()); }

void Stamp::Zoom(float _delta) {
  if (!rt) return;
  scale = std::clamp(scale + _delta, SCALE_MIN, SCALE_MAX);
  rt->SetLocalScale({scale, scale, 1});
  CalculateCorners();
  rt->SetAnchoredPosition(FixAnchoredPosition(rt->AnchoredPosition()));
}

void Stamp::Rotate(float _degrees) {
  if (!rt) return;
  rt->SetLocalRotation(rt->LocalEulerZ() + _degrees);
  CalculateCorners();
  rt->SetAnchoredPosition(FixAnchoredPosition(rt->AnchoredPosition()));
}

Stamp::StampData Stamp::SaveDump() const {
  StampData d;
  d.Category = category;
  d.Index = index;
  d.Scale = scale;
  if (rt) {
    d.Rotation = rt->LocalEulerZ();
    d.X = rt->AnchoredPosition().x;
    d.Y = rt->AnchoredPosition().y;
  }
  return d;
}

// ---- outline and clamp ----

void Stamp::CalculateCorners() {
  if (!rt) return;
  engine::Vector2 size = rt->SizeDelta(), p = rt->Pivot();
  float w = size.x * scale, h = size.y * scale;
  const engine::Vector2 unrotated[4] = {
      {-w * p.x, -h * p.y},               // bottom-left
      {-w * p.x, h * (1 - p.y)},          // top-left
      {w * (1 - p.x), h * (1 - p.y)},     // top-right
      {w * (1 - p.x), -h * p.y},          // bottom-right
  };
  float z = rt->LocalRotation();
  for (int i = 0; i < 4; ++i) relativeCorners[size_t(i)] = Rotated(unrotated[i], z);
}

engine::Vector2 Stamp::FixAnchoredPosition(engine::Vector2 _position) const {
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (const engine::Vector2& c : relativeCorners) {
    engine::Vector2 q = _position + c;
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  // Both tests read the extremes found before either shift, so an outline wider than the screen is
  // pushed both ways and ends up overhanging both edges alike.
  engine::Vector2 out = _position;
  if (minX < -border.x) out.x += -border.x - minX;
  if (maxX > border.x) out.x += border.x - maxX;
  if (minY < -border.y) out.y += -border.y - minY;
  if (maxY > border.y) out.y += border.y - maxY;
  return out;
}

// ---- pointer events ----

void Stamp::OnPointerClick(engine::PointerEventData&) {
  if (dragging) return;
  AudioManager::PlaySFX("Click UI").Forget();
  Select();
}

void Stamp::OnBeginDrag(engine::PointerEventData& _e) {
  dragging = true;
  if (!active || !rt) return;
  // The grabbed point becomes the pivot, so placing the pivot under the finger keeps it there. It is the
  // point the finger went down on: the drag starts only once the finger has moved a little, and taking
  // the point under it then would leave the stamp that little behind for the whole drag.
  engine::Vector2 local = rt->ScreenToLocal(_e.PressPosition);
  engine::Rect r = rt->GetRect();
  if (r.width <= 0 || r.height <= 0) return;
  engine::Vector2 pivot{std::clamp((local.x - r.x) / r.width, 0.f, 1.f), std::clamp((local.y - r.y) / r.height, 0.f, 1.f)};
  // Moving the pivot with the anchored position kept would shift the picture: keep it where it is.
  engine::Vector2 shift = Rotated({(pivot.x - rt->Pivot().x) * r.width * scale, (pivot.y - rt->Pivot().y) * r.height * scale},
                                  rt->LocalRotation());
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(rt->AnchoredPosition() + shift);
  CalculateCorners();
}

void Stamp::OnDrag(engine::PointerEventData& _e) {
  if (!active || !rt || _e.Position == engine::Vector2{0, 0}) return;
  rt->SetAnchoredPosition(FixAnchoredPosition(CameraManager::ScreenToAnchoredPosition(_e.Position)));
}

void Stamp::OnEndDrag(engine::PointerEventData&) {
  dragging = false;
  if (!active || !rt) return;
  engine::Vector2 size = rt->SizeDelta(), p = rt->Pivot();
  engine::Vector2 offset = Rotated({(p.x - 0.5f) * size.x * scale, (p.y - 0.5f) * size.y * scale}, rt->LocalRotation());
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition(rt->AnchoredPosition() - offset);
  CalculateCorners();
}

// ---- lifecycle ----

void Stamp::OnDestroy() {
  if (currentStamp.Get() == this) currentStamp.Reset();
  if (pulse.IsActive()) pulse.Kill();
  if (image && image->GetMaterial() && (image->GetMaterial() == etcMaterial || image->GetMaterial() == pulseMaterial))
    image->SetMaterial(nullptr);
  if (glow) glow->SetMaterial(nullptr);
  etcMaterial.reset();
  pulseMaterial.reset();
}

}  // namespace game
