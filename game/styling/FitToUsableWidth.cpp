#include "game/styling/FitToUsableWidth.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "game/core/CameraManager.h"

namespace game {

float FitToUsableWidth::ScaleFor(float _width, float _margin, float _maxScale, float _usableWidth) {
  if (!(_width > 0) || !(_maxScale > 0)) return 1;  // an authoring slip leaves the row as it is
  float room = std::max(0.f, _usableWidth - 2 * _margin);
  return std::min(_maxScale, room / _width);
}

void FitToUsableWidth::Visit(engine::FieldVisitor& _v) {
  _v.Field("width", width);
  _v.Field("margin", margin);
  _v.Field("maxScale", maxScale);
}

void FitToUsableWidth::Start() {
  float s = ScaleFor(width, margin, maxScale, CameraManager::UsableSize().x);
  if (s <= 0) return;  // no screen fitted yet (a scene built without a camera manager)
  Transform()->SetLocalScale({s, s, 1});
}

}  // namespace game
