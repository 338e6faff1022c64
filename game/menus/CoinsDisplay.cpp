#include "game/menus/CoinsDisplay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/core/CameraManager.h"

namespace game {

void CoinsDisplay::Visit(engine::FieldVisitor& _v) {
  _v.Field("desiredWidth", desiredWidth);
  _v.Field("amount", amount);
  _v.Field("add", add);
  _v.Field("infinite", infinite);
}

float CoinsDisplay::WidthFor(float _desiredWidth, float _usableWidth) {
  // Never below zero: a screen narrower than the margin gets no display rather than an inverted one.
  return std::max(0.f, std::min(_desiredWidth, _usableWidth - SIDE_MARGIN));
}

void CoinsDisplay::Start() {
  if (infinite) infinite->Owner()->SetActive(true);
  if (add) add->Owner()->SetActive(false);
  if (amount) {
    engine::Color c = amount->GetColor();
    c.a = 0;
    amount->SetColor(c);
  }
  Transform()->SetSizeWithCurrentAnchors(0, WidthFor(desiredWidth, CameraManager::UsableSize().x));
}

}  // namespace game
